// Decisions of the Settings page: recorded sound-file names and how the cached values
// show in the page's controls.
#include "pages/settings/SettingsRules.h"

#include <gtest/gtest.h>

using namespace settings;

namespace {

TEST(SoundFileRegistryValue, KeepsWavPathsAndMarksOthersAsBin) {
  struct Case {
    const wchar_t* chosen;
    const wchar_t* recorded;
  } cases[] = {
      {L"C:\\snd\\tap.wav", L"C:\\snd\\tap.wav"},
      {L"C:\\snd\\tap", L"C:\\snd\\tap.bin"},
      // The search is case-sensitive: an upper-case extension is not a ".wav".
      {L"C:\\snd\\TAP.WAV", L"C:\\snd\\TAP.WAV.bin"},
      {L"C:\\snd\\tap.Wav", L"C:\\snd\\tap.Wav.bin"},
      // ".wav" anywhere in the path counts, not only at the end.
      {L"C:\\my.wav.files\\tap", L"C:\\my.wav.files\\tap"},
      {L"C:\\snd\\tap.wave", L"C:\\snd\\tap.wave"},
      {L"C:\\snd\\tapwav", L"C:\\snd\\tapwav.bin"},
      {L"", L".bin"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SoundFileRegistryValue(c.chosen), c.recorded)
        << "chosen: " << testing::PrintToString(std::wstring(c.chosen));
}

TEST(ViewForSoundType, BuzzerAndMediaEnableOppositeControls) {
  auto buzzer = ViewForSoundType(setting::kSoundTypeBuzzer);
  ASSERT_TRUE(buzzer.has_value());
  EXPECT_FALSE(buzzer->mediaChecked);
  EXPECT_TRUE(buzzer->buzzerChecked);
  EXPECT_FALSE(buzzer->fileButtonsEnabled);
  EXPECT_TRUE(buzzer->buzzerControlsEnabled);

  auto media = ViewForSoundType(setting::kSoundTypeMedia);
  ASSERT_TRUE(media.has_value());
  EXPECT_TRUE(media->mediaChecked);
  EXPECT_FALSE(media->buzzerChecked);
  EXPECT_TRUE(media->fileButtonsEnabled);
  EXPECT_FALSE(media->buzzerControlsEnabled);
}

TEST(ViewForSoundType, OtherTypesLeaveTheControlsAlone) {
  for (unsigned short type : {0, 3, 255, 0x0102}) EXPECT_FALSE(ViewForSoundType(type).has_value()) << type;
}

TEST(ViewForReportMode, OnlyModesZeroAndOneCheckARadio) {
  struct Case {
    int mode;
    bool drawing, button;
  } cases[] = {
      {0, true, false}, {1, false, true}, {-1, false, false}, {2, false, false}, {3, false, false},
  };
  for (const Case& c : cases) {
    TouchModeView v = ViewForReportMode(c.mode);
    EXPECT_EQ(v.drawingChecked, c.drawing) << c.mode;
    EXPECT_EQ(v.buttonChecked, c.button) << c.mode;
  }
}

TEST(ViewForRightClick, OnOnlyWhenEnabledAndNotInButtonMode) {
  struct Case {
    int enable, mode;
    bool on;
  } cases[] = {
      {1, 0, true},       {1, 1, false},      // button mode hides the enable word
      {0, 0, false},      {-1, 0, false},     // unanswered read counts as off
      {1, -1, true},                          // failed mode read is not button mode
      {1, 3, true},       {0xFFFF, 0, true},  // any positive word is on
      {0xFFFF, 1, false},
  };
  for (const Case& c : cases) {
    RightClickView v = ViewForRightClick(c.enable, c.mode);
    EXPECT_EQ(v.boxChecked, c.on) << c.enable << "," << c.mode;
    EXPECT_EQ(v.sliderEnabled, c.on) << c.enable << "," << c.mode;
  }
}

TEST(ViewForRightClick, UnreadControllerValuesShowNothingSelected) {
  EXPECT_FALSE(ViewForReportMode(kUnreadReportMode).drawingChecked);
  EXPECT_FALSE(ViewForReportMode(kUnreadReportMode).buttonChecked);
  EXPECT_FALSE(ViewForRightClick(kUnreadRightClickEnable, kUnreadReportMode).boxChecked);
  EXPECT_LE(kUnreadRightClickCount, setting::kRightClickTimeRange.min);
}

}  // namespace
