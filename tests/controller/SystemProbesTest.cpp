// System probes under Windows (Wine): version texts of files with and without version
// resources, the driver file per version class, the administrator check over group
// lists built by the test, and the token's own group list.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ProgramPath.h"
#include "SystemProbes.h"
#include "TestProcess.h"

namespace {

// The name is appended with no separator, so the directory text has to end in a backslash of its
// own. The result of ProgramDirectory is dereferenced unchecked.
std::wstring Fixture(const wchar_t* name) { return *ProgramDirectory() + name; }

// A TOKEN_GROUPS list in one buffer, built from (SID, attributes) pairs.
class GroupList {
 public:
  // The SID is created in a buffer of the largest possible size and then trimmed to the length the
  // call reports. A failed ASSERT leaves only this function, so the calling test would go on with
  // a list lacking that entry. Both vectors grow together: index i in one belongs to index i in
  // the other.
  void Add(WELL_KNOWN_SID_TYPE type, DWORD attributes) {
    std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
    DWORD size = static_cast<DWORD>(sid.size());
    ASSERT_TRUE(CreateWellKnownSid(type, nullptr, sid.data(), &size));
    sid.resize(size);
    m_sids.push_back(sid);
    m_attributes.push_back(attributes);
  }
  // Lays out the entry array first and the SIDs behind it, then points the entries at them. With
  // two entries in a 64-bit build the header takes 8 + 2 * 16 = 40 bytes; a 12-byte World SID sits
  // at 40, is padded to 56, and the Administrators SID follows there. The result points into
  // m_buffer, so it lasts only until the next Build or the end of the list object.
  const TOKEN_GROUPS* Build() {
    // TOKEN_GROUPS itself declares one array element, so an empty list still reserves room for
    // one.
    size_t header = offsetof(TOKEN_GROUPS, Groups) + sizeof(SID_AND_ATTRIBUTES) * (m_sids.empty() ? 1 : m_sids.size());
    m_buffer.assign(header, 0);
    // Offsets rather than addresses are kept, because a growing vector may move its bytes;
    // addresses are taken once the buffer has its final size.
    std::vector<size_t> offsets;
    for (const auto& sid : m_sids) {
      offsets.push_back(m_buffer.size());
      // The padding after each SID starts the next one on a multiple of 8.
      m_buffer.insert(m_buffer.end(), sid.begin(), sid.end());
      while (m_buffer.size() % 8) m_buffer.push_back(0);
    }
    auto* groups = reinterpret_cast<TOKEN_GROUPS*>(m_buffer.data());
    groups->GroupCount = static_cast<DWORD>(m_sids.size());
    for (size_t i = 0; i < m_sids.size(); ++i) {
      groups->Groups[i].Sid = m_buffer.data() + offsets[i];
      groups->Groups[i].Attributes = m_attributes[i];
    }
    return groups;
  }

 private:
  std::vector<std::vector<BYTE>> m_sids;
  std::vector<DWORD> m_attributes;
  std::vector<BYTE> m_buffer;
};

// Of these three flags SE_GROUP_ENABLED is the deciding one: the cases below expect 1 with it
// alone and 0 with the other two alone.
constexpr DWORD kEnabled = SE_GROUP_ENABLED | SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_MANDATORY;

}  // namespace

TEST(SystemProbes, AdministratorsCountAtAnyPositionOnlyWhenEnabledForAccessChecks) {
  const WELL_KNOWN_SID_TYPE others[] = {WinWorldSid, WinBuiltinUsersSid, WinInteractiveSid, WinAuthenticatedUserSid,
                                        WinLocalSid};
  // Five other groups leave six places. Position 2 gives World, Users, Administrators, Interactive
  // and so on; position 5 lies behind the last group, which the inner loop can't reach, so it is
  // added after the loop.
  for (size_t position = 0; position <= 5; ++position) {
    GroupList list;
    for (size_t i = 0; i < 5; ++i) {
      if (i == position) list.Add(WinBuiltinAdministratorsSid, kEnabled);
      list.Add(others[i], kEnabled);
    }
    if (position == 5) list.Add(WinBuiltinAdministratorsSid, kEnabled);
    EXPECT_EQ(GroupsIncludeAdministrators(list.Build()), 1) << position;
  }
  struct Case {
    DWORD attributes;
    int result;
  };
  // The fourth row shows that testing the enabled bit alone is not enough: a deny-only mark
  // overrides it.
  const Case cases[] = {
      {kEnabled, 1},
      {SE_GROUP_ENABLED, 1},
      {SE_GROUP_USE_FOR_DENY_ONLY, 0},  // a filtered (non-elevated) token
      {SE_GROUP_ENABLED | SE_GROUP_USE_FOR_DENY_ONLY, 0},
      {SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_MANDATORY, 0},  // present but not enabled
  };
  for (const auto& c : cases) {
    GroupList list;
    list.Add(WinWorldSid, kEnabled);
    list.Add(WinBuiltinAdministratorsSid, c.attributes);
    EXPECT_EQ(GroupsIncludeAdministrators(list.Build()), c.result) << std::hex << c.attributes;
  }
  GroupList without;
  for (auto sid : others) without.Add(sid, kEnabled);
  // Users is already among the others, so this adds a duplicate. Its SID, S-1-5-32-545, differs
  // from that of Administrators, S-1-5-32-544, only in the last number, so a partial comparison
  // would show up here.
  without.Add(WinBuiltinUsersSid, kEnabled);
  EXPECT_EQ(GroupsIncludeAdministrators(without.Build()), 0);
  GroupList empty;
  EXPECT_EQ(GroupsIncludeAdministrators(empty.Build()), 0);
  EXPECT_EQ(GroupsIncludeAdministrators(nullptr), 0);
}

TEST(SystemProbes, TokenGroupsReadAlikeWhateverTheFirstBufferSize) {
  auto normal = ReadTokenGroups();
  auto grown = ReadTokenGroups(8);  // far too small at first: the buffer must grow
  ASSERT_TRUE(normal.has_value());
  ASSERT_TRUE(grown.has_value());
  // Both pointers look into the buffers held by the optionals, which must outlive them. The SID
  // pointers inside differ between the two buffers, hence EqualSid below.
  auto* a = reinterpret_cast<const TOKEN_GROUPS*>(normal->data());
  auto* b = reinterpret_cast<const TOKEN_GROUPS*>(grown->data());
  ASSERT_EQ(a->GroupCount, b->GroupCount);
  ASSERT_GT(a->GroupCount, 0u);
  for (DWORD i = 0; i < a->GroupCount; ++i) {
    EXPECT_TRUE(EqualSid(a->Groups[i].Sid, b->Groups[i].Sid)) << i;
    EXPECT_EQ(a->Groups[i].Attributes, b->Groups[i].Attributes) << i;
  }
  // The answer depends on the account running the test, so two ways of getting it are compared
  // instead of expecting a constant.
  EXPECT_EQ(GroupsIncludeAdministrators(b), IsUserAdministrator());
}

TEST(SystemProbes, FileVersionTexts) {
  struct Case {
    const wchar_t* file;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"version_fixture_5001.dll", L"5.0.0.1"},
      {L"version_fixture_max.dll", L"65535.65535.65535.65535"},
      {L"version_fixture_19.dll", L"10000.10000.10000.1"},
  };
  for (const auto& c : cases) {
    auto text = FileVersionText(Fixture(c.file));
    ASSERT_TRUE(text.has_value()) << Utf8(c.file);
    EXPECT_EQ(*text, c.text);
  }
  // A file without a version resource and a missing file give the same empty result.
  EXPECT_FALSE(FileVersionText(Fixture(L"version_fixture_none.dll")).has_value());
  EXPECT_FALSE(FileVersionText(Fixture(L"no such file.dll")).has_value());
}

TEST(SystemProbes, ProgramVersionTextRefusesWhatExceedsNineteenCharacters) {
  // Room for nineteen characters and the terminator: "10000.10000.10000.1" fills it exactly, while
  // the 23 characters of the largest version do not fit.
  wchar_t buffer[20];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  EXPECT_EQ(ProgramVersionTextFor(Fixture(L"version_fixture_5001.dll"), buffer), 1);
  EXPECT_EQ(std::wstring(buffer), L"5.0.0.1");
  EXPECT_EQ(ProgramVersionTextFor(Fixture(L"version_fixture_19.dll"), buffer), 1);
  EXPECT_EQ(std::wstring(buffer), L"10000.10000.10000.1");
  for (const wchar_t* file : {L"version_fixture_max.dll", L"version_fixture_none.dll"}) {
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(ProgramVersionTextFor(Fixture(file), buffer), 0) << Utf8(file);
    EXPECT_EQ(std::wstring(buffer, 4), std::wstring(4, L'\0'));
    EXPECT_EQ(buffer[4], L'#');  // nothing beyond the four cleared characters is written
  }
  // This test program carries no version resource.
  EXPECT_EQ(GetProgramVersionText(buffer), 0);
}

// The two driver files carry different versions, so the text returned tells which file was read.
TEST(SystemProbes, DriverVersionFromTheFileOfTheVersionClass) {
  TempDirectory windows;
  CreateDirectoryW((windows.Path() + L"\\system32").c_str(), nullptr);
  CreateDirectoryW((windows.Path() + L"\\system32\\drivers").c_str(), nullptr);
  CreateDirectoryW((windows.Path() + L"\\system").c_str(), nullptr);
  ASSERT_TRUE(CopyFileW(Fixture(L"version_fixture_5001.dll").c_str(),
                        (windows.Path() + L"\\system32\\drivers\\zntrser.sys").c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(Fixture(L"version_fixture_max.dll").c_str(), (windows.Path() + L"\\system\\KlvSer.VXD").c_str(),
                        FALSE));
  struct Case {
    std::wstring directory;
    int versionClass;
    int capacity;
    int result;
    const wchar_t* text;
  };
  const std::vector<Case> cases = {
      {windows.Path(), 2006, 255, 1, L"5.0.0.1"},
      {windows.Path() + L"\\", 2003, 7, 1, L"5.0.0.1"},  // trailing backslash kept single; exact fit
      {windows.Path(), 2006, 6, 0, L""},                 // longer than the capacity: refused, not cut
      {windows.Path(), 0, 0, 0, L""},
      {windows.Path(), 98, 23, 1, L"65535.65535.65535.65535"},
      {windows.Path(), 95, 22, 0, L""},
      {windows.Path() + L"\\system", 2006, 255, 0, L""},  // no such file
  };
  for (const auto& c : cases) {
    wchar_t buffer[256];
    // The zeros end the text even if the call writes no terminator, and let a refusal compare
    // equal to an empty text.
    std::wmemset(buffer, 0, 256);
    EXPECT_EQ(DriverVersionTextFor(c.directory, c.versionClass, buffer, c.capacity), c.result)
        << Utf8(c.directory) << " " << c.versionClass << " " << c.capacity;
    EXPECT_EQ(std::wstring(buffer), c.text);
  }
  EXPECT_EQ(DriverVersionTextFor(windows.Path(), 2006, nullptr, 255), 0);
}

TEST(SystemProbes, ThisPrefixReportsAVersionClass) {
  // Which class depends on the prefix's Windows version; a new prefix reports 2006.
  const int classes[] = {351, 95, 98, 99, 400, 2000, 2003, 2006};
  EXPECT_NE(std::find(std::begin(classes), std::end(classes), GetWindowsVersionClass()), std::end(classes));
}

namespace {

// A GetVersionExW stand-in: records the structure sizes asked, answers per size.
struct VersionAnswer {
  // The probe takes a plain function pointer, which carries no object, so the answers and the
  // record are static and each case has to set them again.
  static std::vector<DWORD> sizes;
  static bool extendedWorks, basicWorks;
  static DWORD major, minor, platform;
  static BOOL WINAPI Get(OSVERSIONINFOW* info) {
    sizes.push_back(info->dwOSVersionInfoSize);
    // Any size other than the extended one counts as basic.
    bool works = info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXW) ? extendedWorks : basicWorks;
    if (!works) return FALSE;
    info->dwMajorVersion = major;
    info->dwMinorVersion = minor;
    info->dwPlatformId = platform;
    return TRUE;
  }
};
std::vector<DWORD> VersionAnswer::sizes;
bool VersionAnswer::extendedWorks, VersionAnswer::basicWorks;
DWORD VersionAnswer::major, VersionAnswer::minor, VersionAnswer::platform;

}  // namespace

TEST(SystemProbes, VersionAsksTheExtendedStructureFirstThenTheBasicOne) {
  struct Case {
    bool extended, basic;
    std::vector<DWORD> sizes;
    int versionClass;
  };
  const Case cases[] = {
      {true, true, {284}, 95},
      {false, true, {284, 276}, 95},
      {false, false, {284, 276}, 0},
  };
  for (const auto& c : cases) {
    // Sizes pile up across calls, so without this the second case would also see the first one's
    // 284.
    VersionAnswer::sizes.clear();
    VersionAnswer::extendedWorks = c.extended;
    VersionAnswer::basicWorks = c.basic;
    VersionAnswer::major = 4;
    VersionAnswer::minor = 0;
    VersionAnswer::platform = VER_PLATFORM_WIN32_WINDOWS;
    EXPECT_EQ(WindowsVersionClassWith(&VersionAnswer::Get), c.versionClass);
    EXPECT_EQ(VersionAnswer::sizes, c.sizes);
  }
}
