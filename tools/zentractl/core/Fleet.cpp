/*
 * Compares the controllers found with what the profile and command line ask for, and words each
 * shortfall as a line. An empty result means nothing is missing.
 */
#include "Fleet.h"

namespace zentractl {

namespace {

std::string Section(const ControllerSection& s) {
  return SectionHeader(s.kind, s.text) + " (line " + std::to_string(s.line) + ")";
}

std::string Listing(const std::vector<FoundController>& found) {
  if (found.empty()) return "none";
  std::string text;
  for (const auto& c : found) text += (text.empty() ? "" : ", ") + (c.name.empty() ? c.port : c.name + " on " + c.port);
  return text;
}

}  // namespace

int ExpectedControllers(const Profile& profile, int fromCommandLine) {
  return fromCommandLine > 0 ? fromCommandLine : profile.expectedControllers;
}

std::vector<std::string> MissingControllers(const Profile& profile, const std::vector<FoundController>& found,
                                            const FleetScope& scope) {
  std::vector<std::string> missing;
  // The count must match exactly: with 2 expected, 3 found is reported as well.
  if (scope.expected > 0 && static_cast<int>(found.size()) != scope.expected)
    missing.push_back("expected " + std::to_string(scope.expected) + " controller(s), found " +
                      std::to_string(found.size()) + " (" + Listing(found) + ")");
  if (scope.all && found.empty()) missing.push_back("--all: no controller found");
  // When a single CONTROLLER was chosen, sections for other panels may go unmatched, so only the
  // checks above apply.
  if (!scope.wholeFleet) return missing;
  for (const auto& s : profile.controllers) {
    bool there = false;
    // One match is enough; a [controller *] section matches whichever controller is found, so it
    // fails only when there is none.
    for (const auto& c : found) there = there || SectionMatches(s, c.name, c.port);
    if (!there)
      missing.push_back(s.kind == SelectorKind::All ? "no controller at all for " + Section(s)
                                                    : "no controller for " + Section(s));
  }
  return missing;
}

}  // namespace zentractl
