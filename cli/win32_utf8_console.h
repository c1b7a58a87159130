#pragma once

#include <windows.h>

#include <atomic>

namespace unitbatch::cli {

// While it exists, a console that standard output or error goes to shows
// what the program prints as UTF-8. The console's earlier code page is put
// back on every way out, as the console belongs to the shell that started the
// program: when it goes, by PutBack() before a stop signal ends the program
// after its run (RunCli), and, for Ctrl+C, Ctrl+Break or a closed console
// outside a run, by a console handler of its own, which leaves the ending to
// the handlers after it, in the end the system's. Only one may exist at a
// time: the handler reaches nothing but static data.
class Utf8Console {
  public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

    // Puts the earlier code page back, once.
    static void PutBack();

  private:
    static BOOL WINAPI OnEvent(DWORD event);

    static inline std::atomic<UINT> previous_{0};  // 0: nothing to put back
    bool handler_ = false;
};

}  // namespace unitbatch::cli
