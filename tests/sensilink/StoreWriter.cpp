// Helper for the store tests and the kill stress script: one program that keeps
// changing one setting of the library's store (or one simulated controller's
// permanent block) while others do the same.
//   sensilink_store_writer setting N ROUNDS   sets setting N (0..3) ROUNDS times (0: until killed)
//   sensilink_store_writer block PATH         makes blocks permanent in PATH until killed
//   sensilink_store_writer check-block PATH   exit 0: a whole block, 1: torn, 2: none yet
// The store comes from SENSILINK_CONFIG. Exit code: the number of failed writes (at most 100).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "StoreWriterValues.h"
#include "base/AtomicFile.h"
#include "sensilink.h"
#include "touchsim/FirmwareModel.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "block") == 0) {
    touchsim::ControllerSetup setup;
    setup.stateFile = argv[2];
    touchsim::Controller controller(setup);
    for (uint16_t v = 1;; ++v) {
      for (int i = 0; i < touchsim::kWordCount; ++i) controller.SetWord(i, v);
      controller.MakePermanent();
    }
  }
  if (argc == 3 && std::strcmp(argv[1], "check-block") == 0) {
    auto text = base::ReadWholeFile(argv[2]);
    if (!text) return 2;
    auto block = touchsim::DecodeBlock(*text);
    if (!block) return 1;
    for (uint16_t word : *block)
      if (word != (*block)[0]) return 1;  // every write sets all words to one value
    return 0;
  }
  if (argc != 4 || std::strcmp(argv[1], "setting") != 0) {
    std::fprintf(stderr, "usage: sensilink_store_writer setting N ROUNDS | block PATH\n");
    return 100;
  }
  int which = std::atoi(argv[2]);
  long rounds = std::atol(argv[3]);
  if (which < 0 || which >= store_writer::kSettings) return 100;
  InitialSensilink(0, -1);
  int failures = 0;
  for (long round = 0; rounds == 0 || round < rounds; ++round)
    if (store_writer::Set(which, store_writer::ValueOfRound(which, round)) != 1 && failures < 100) ++failures;
  if (failures) std::fprintf(stderr, "setting %d: %d writes failed\n", which, failures);
  return failures;
}
