// Writes of several words against the library's simulated controllers: a write the
// controller refuses half way leaves RAM equal to the permanent block, and the note a
// killed writer leaves behind is repaired on the right controller by the next program.
#include "companions/common/InterruptedWrites.h"
#include "controller/ControllerOperations.h"
#include "sensilink.h"

#include <gtest/gtest.h>

#include "tests/sensilink/TestEnvironment.h"

using companion::ControllerIdentity;
using companion::IdentityOf;
using companion::RepairInterruptedWrites;
using companion::WriteNotes;
using companion::WriteResult;
using companion::WriteSetting;
using companion::WriteWhole;
using sensilink_test::Configured;

namespace {

const char kTwoControllers[] =
    "timeout = 10\n[sim FIRST]\nkind = serial\n[sim SECOND]\nkind = serial\n[sim QUIET]\nkind = serial\n"
    "faults = silent\n";

std::vector<ControllerIdentity> Pending(const WriteNotes& notes) { return notes.Pending(); }

}  // namespace

TEST(InterruptedWrites, NotesAreKeptPerControllerAndSurviveOtherWriters) {
  const std::string dir = sensilink_test::MakeScratchDirectory();
  const WriteNotes notes(dir + "sub/pending.txt");  // the folder is made on the first note
  EXPECT_TRUE(Pending(notes).empty()) << "no file yet";
  const ControllerIdentity com5{"COM5", "SERPANEL-A"}, com6{"COM6", "SERPANEL-A"};
  EXPECT_TRUE(notes.Add(com5));
  EXPECT_TRUE(notes.Add(com6));
  EXPECT_TRUE(notes.Add(com5)) << "a second note of the same controller is the same note";
  EXPECT_EQ(Pending(notes), (std::vector<ControllerIdentity>{com5, com6}));
  notes.Remove(com5);
  EXPECT_EQ(Pending(notes), (std::vector<ControllerIdentity>{com6}));

  // A file that is not a note file names no controller (nothing is reset on its word).
  sensilink_test::WriteText(dir + "other.txt", "COM5\tSERPANEL-A\n");
  EXPECT_TRUE(Pending(WriteNotes(dir + "other.txt")).empty());
}

TEST(InterruptedWrites, AWriteRefusedHalfWayLeavesRamAsThePermanentBlock) {
  Configured library(kTwoControllers);
  const WriteNotes notes(library.dir + "pending.txt");
  ASSERT_EQ(WriteParameter(0, 60, 7), 1);  // made permanent: the reset brings it back
  CommitParameters(0);
  // Two words are taken, then the controller stops taking them.
  const WriteResult refused = WriteWhole(0, notes, [&] {
    EXPECT_EQ(Pending(notes), (std::vector<ControllerIdentity>{IdentityOf(0)})) << "announced before the first word";
    WriteParameter(0, 0, 410);
    WriteParameter(0, 1, 410);
    return WriteResult::NotAcknowledged;
  });
  EXPECT_EQ(refused, WriteResult::NotAcknowledged);
  EXPECT_EQ(ReadParameter(0, 0), 0);
  EXPECT_EQ(ReadParameter(0, 1), 0);
  EXPECT_EQ(ReadParameter(0, 60), 7);
  EXPECT_TRUE(Pending(notes).empty()) << "undone at once, nothing left to repair";

  EXPECT_EQ(WriteWhole(0, notes, [] { return WriteSetting(0, setting::Id::Display, {1}); }), WriteResult::Written);
  ResetController(0);
  EXPECT_EQ(ReadScreenNumber(0), 1) << "a whole write is permanent";
  EXPECT_TRUE(Pending(notes).empty());

  // A controller that does not answer cannot be reset either: its note stays for later.
  EXPECT_EQ(WriteWhole(2, notes, [] { return WriteSetting(2, setting::Id::Display, {1}); }),
            WriteResult::NotAcknowledged);
  EXPECT_EQ(Pending(notes), (std::vector<ControllerIdentity>{IdentityOf(2)}));
}

TEST(InterruptedWrites, TheNextProgramResetsOnlyTheControllersNamedInNotes) {
  Configured library(kTwoControllers);
  const WriteNotes notes(library.dir + "pending.txt");
  // A killed writer left half a table in the first controller's RAM; the second one holds
  // an uncommitted word of its own, which is none of the repair's business.
  ASSERT_EQ(WriteParameter(0, 0, 1000), 1);
  ASSERT_EQ(WriteParameter(1, 0, 2000), 1);
  const ControllerIdentity gone{"COM9", "UNPLUGGED"};
  notes.Add(IdentityOf(0));
  notes.Add(gone);
  EXPECT_NE(IdentityOf(0), IdentityOf(1));

  EXPECT_EQ(RepairInterruptedWrites(notes), 1);
  EXPECT_EQ(ReadParameter(0, 0), 0);
  EXPECT_EQ(ReadParameter(1, 0), 2000);
  EXPECT_EQ(Pending(notes), (std::vector<ControllerIdentity>{gone})) << "kept until that controller is back";
  EXPECT_EQ(RepairInterruptedWrites(notes), 0);
}
