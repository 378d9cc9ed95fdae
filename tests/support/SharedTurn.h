// Test programs of one build share a Wine prefix and run side by side; those that change
// something every process sees (HKLM\SOFTWARE\Zentra, a window of class "Holdclick")
// take turns through a named mutex held for the life of a SharedTurn.
#pragma once

#include <windows.h>

class SharedTurn {
public:
    explicit SharedTurn(const wchar_t* name) : m_mutex(::CreateMutexW(nullptr, FALSE, name))
    {
        if (m_mutex) ::WaitForSingleObject(m_mutex, 120000);
    }
    ~SharedTurn()
    {
        if (m_mutex) {
            ::ReleaseMutex(m_mutex);
            ::CloseHandle(m_mutex);
        }
    }
    SharedTurn(const SharedTurn&) = delete;
    SharedTurn& operator=(const SharedTurn&) = delete;

private:
    HANDLE m_mutex;
};

constexpr wchar_t kZentraKeyTurn[] = L"ZentrovaTestZentraKey";
constexpr wchar_t kHoldclickTurn[] = L"ZentrovaTestHoldclick";
