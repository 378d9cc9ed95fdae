// The program entry point of framework applications: hands over to the one CWinApp object.
#include "WinApp.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR cmdLine, int cmdShow) {
  return FrameworkWinMain(instance, cmdLine, cmdShow);
}
