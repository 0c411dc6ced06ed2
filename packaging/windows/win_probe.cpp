// Looks at the game from inside Windows (under Wine in the tests), the way the
// system sees it: a top-level window by its exact title, its client area and
// frame on the monitor, the clipboard, the close box's command, and the
// resources of an .exe. Answers go to a file as UTF-8 lines; Wine may not pass
// a program's standard output on.
//   win_probe window TITLE SECONDS OUT   geometry of the visible window TITLE
//                                        and the processes of all so titled
//   win_probe texts TITLE SECONDS OUT    the texts inside the visible window
//                                        TITLE (a message box's), a line each
//   win_probe clipboard OUT              the clipboard's text
//   win_probe close TITLE                what the close box does: SC_CLOSE
//   win_probe press TITLE ID             what a click on the window's button
//                                        ID does (a box's IDRETRY, a
//                                        wizard's Next) if it is enabled,
//                                        the window waited for 1 s
//   win_probe run COMMAND_LINE           runs a command line as Windows runs
//                                        an uninstall entry's, ends with its
//                                        status
//   win_probe resources EXE OUT          version, copyright and icon sizes
//   win_probe startup RUNS OUT EXE...    start-up of each program, in turn
//   win_probe wake TITLE                 asks the window for its UI Automation
//                                        root, as a screen reader does first
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& w)
{
    if (w.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

bool write_file(const wchar_t* path, const std::string& text)
{
    FILE* f = _wfopen(path, L"wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && ok;
}

struct Search {
    const wchar_t* title;
    std::vector<HWND> found;
};

BOOL CALLBACK match_title(HWND hwnd, LPARAM param)
{
    auto* s = reinterpret_cast<Search*>(param);
    wchar_t text[256];
    if (IsWindowVisible(hwnd) && GetWindowTextW(hwnd, text, 256) > 0 && wcscmp(text, s->title) == 0)
        s->found.push_back(hwnd);
    return TRUE;
}

// Every visible top-level window titled so, once there is one.
std::vector<HWND> find_windows(const wchar_t* title, int seconds)
{
    for (int i = 0; i <= seconds * 10; ++i) {
        Search s{title, {}};
        EnumWindows(match_title, reinterpret_cast<LPARAM>(&s));
        if (!s.found.empty())
            return s.found;
        Sleep(100);
    }
    return {};
}

HWND find_window(const wchar_t* title, int seconds)
{
    const std::vector<HWND> all = find_windows(title, seconds);
    return all.empty() ? nullptr : all.front();
}

std::string rect_text(const RECT& r)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
    return buf;
}

int window(const wchar_t* title, int seconds, const wchar_t* out)
{
    const std::vector<HWND> all = find_windows(title, seconds);
    if (all.empty())
        return write_file(out, "none\n") ? 1 : 3;
    HWND hwnd = all.front();
    std::string pids = "pids";
    for (HWND h : all) {
        DWORD p = 0;
        GetWindowThreadProcessId(h, &p);
        pids.append(" ").append(std::to_string(p));
    }
    RECT client{}, frame{};
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &frame);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "client %ld %ld\norigin %ld %ld\nframe %s\nmonitor %s\nprimary %d\n"
                  "minimizebox %d\nmaximizebox %d\nsizing %d\nsysmenu %d\npid %lu\n",
                  client.right - client.left, client.bottom - client.top, origin.x, origin.y,
                  rect_text(frame).c_str(), rect_text(monitor.rcMonitor).c_str(),
                  (monitor.dwFlags & MONITORINFOF_PRIMARY) ? 1 : 0, (style & WS_MINIMIZEBOX) ? 1 : 0,
                  (style & WS_MAXIMIZEBOX) ? 1 : 0, (style & WS_THICKFRAME) ? 1 : 0,
                  (style & WS_SYSMENU) ? 1 : 0, pid);
    return write_file(out, std::string(buf).append(pids).append("\n")) ? 0 : 3;
}

BOOL CALLBACK add_text(HWND hwnd, LPARAM param)
{
    wchar_t text[1024];
    if (GetWindowTextW(hwnd, text, 1024) > 0)
        reinterpret_cast<std::string*>(param)->append(utf8(text)).append("\n");
    return TRUE;
}

int texts(const wchar_t* title, int seconds, const wchar_t* out)
{
    HWND hwnd = find_window(title, seconds);
    if (!hwnd)
        return write_file(out, "") ? 1 : 3;
    std::string text;
    EnumChildWindows(hwnd, add_text, reinterpret_cast<LPARAM>(&text));
    return write_file(out, text) ? 0 : 3;
}

int clipboard(const wchar_t* out)
{
    std::wstring text;
    for (int i = 0; i < 50 && !OpenClipboard(nullptr); ++i)
        Sleep(100);
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    // Windows ends lines with CR LF; the checks read Unix lines.
    std::wstring lf;
    for (wchar_t c : text)
        if (c != L'\r')
            lf += c;
    return write_file(out, utf8(lf).append("\n")) ? 0 : 3;
}

int close(const wchar_t* title)
{
    HWND hwnd = find_window(title, 5);
    if (!hwnd)
        return 1;
    return PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

int press(const wchar_t* title, int id)
{
    HWND hwnd = find_window(title, 1);
    HWND button = hwnd ? GetDlgItem(hwnd, id) : nullptr;
    // A greyed button does nothing when clicked; a message would.
    if (!hwnd || (button && !IsWindowEnabled(button)))
        return 1;
    return PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button)) ? 0 : 1;
}

int run(const wchar_t* command_line)
{
    std::wstring command = command_line;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return 255;
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = 255;
    GetExitCodeProcess(pi.hProcess, &status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(status);
}

#pragma pack(push, 2)
struct IconDirEntry {
    BYTE width, height, colors, reserved;
    WORD planes, bit_count;
    DWORD bytes;
    WORD id;
};
struct IconDir {
    WORD reserved, type, count;
    IconDirEntry entries[1];
};
#pragma pack(pop)

// A resource's name is a number or a string that lives only during the call.
struct ResourceName {
    bool found = false;
    std::wstring text;
    LPCWSTR id = nullptr;
    LPCWSTR get() const { return id ? id : text.c_str(); }
};

BOOL CALLBACK first_name(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto* r = reinterpret_cast<ResourceName*>(param);
    r->found = true;
    if (IS_INTRESOURCE(name))
        r->id = name;
    else
        r->text = name;
    return FALSE;
}

int resources(const wchar_t* exe, const wchar_t* out)
{
    std::string text;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe, &ignored);
    std::vector<char> info(size);
    wchar_t* version = nullptr;
    UINT length = 0;
    if (size && GetFileVersionInfoW(exe, 0, size, info.data()) &&
        VerQueryValueW(info.data(), L"\\StringFileInfo\\041904B0\\ProductVersion",
                       reinterpret_cast<void**>(&version), &length) &&
        version)
        text.append("version ").append(utf8(version)).append("\n");
    wchar_t* copyright = nullptr;
    if (size && VerQueryValueW(info.data(), L"\\StringFileInfo\\041904B0\\LegalCopyright",
                               reinterpret_cast<void**>(&copyright), &length) &&
        copyright)
        text.append("copyright ").append(utf8(copyright)).append("\n");
    HMODULE module = LoadLibraryExW(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ResourceName group;
    if (module)
        EnumResourceNamesW(module, RT_GROUP_ICON, first_name, reinterpret_cast<LONG_PTR>(&group));
    if (group.found) {
        HRSRC res = FindResourceW(module, group.get(), RT_GROUP_ICON);
        const auto* dir = res ? static_cast<const IconDir*>(LockResource(LoadResource(module, res))) : nullptr;
        text += "icons";
        for (WORD i = 0; dir && i < dir->count; ++i)
            text.append(" ").append(std::to_string(dir->entries[i].width ? dir->entries[i].width : 256));
        text += "\n";
    }
    return write_file(out, text) ? 0 : 3;
}

// From process creation until the program first waits for input with none
// pending (its window shown and painted), wall clock and CPU; then it is
// ended, since shutdown is not start-up. The programs run in turn, RUNS times
// each after one warm-up round, and the medians are written per program.
int startup(int runs, int count, wchar_t** exes, const wchar_t* out)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<std::vector<double>> wall(static_cast<std::size_t>(count)), cpu(wall);
    for (int round = 0; round <= runs; ++round) {
        for (int i = 0; i < count; ++i) {
            std::wstring command = L"\"" + std::wstring(exes[i]) + L"\"";
            STARTUPINFOW si{};
            si.cb = sizeof si;
            PROCESS_INFORMATION pi{};
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
                return 1;
            const DWORD idle = WaitForInputIdle(pi.hProcess, 30000);
            QueryPerformanceCounter(&end);
            FILETIME created, exited, kernel, user;
            GetProcessTimes(pi.hProcess, &created, &exited, &kernel, &user);
            TerminateProcess(pi.hProcess, 0);
            WaitForSingleObject(pi.hProcess, 10000);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
            if (idle != 0)
                return 1;
            const auto ticks = [](const FILETIME& f) {
                return static_cast<double>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
            };
            if (round > 0) {
                wall[static_cast<std::size_t>(i)].push_back(
                    1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
                cpu[static_cast<std::size_t>(i)].push_back((ticks(kernel) + ticks(user)) / 1e4);
            }
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::string text;
    for (int i = 0; i < count; ++i) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "%d %.1f %.1f\n", i, median(wall[static_cast<std::size_t>(i)]),
                      median(cpu[static_cast<std::size_t>(i)]));
        text += buf;
    }
    return write_file(out, text) ? 0 : 3;
}

// A screen reader's first question to a window; Qt's accessibility wakes on it.
int wake(const wchar_t* title)
{
    HWND hwnd = find_window(title, 5);
    if (!hwnd)
        return 1;
    constexpr LPARAM kUiaRootObjectId = -25;
    DWORD_PTR answer = 0;
    const LRESULT sent
        = SendMessageTimeoutW(hwnd, WM_GETOBJECT, 0, kUiaRootObjectId, SMTO_ABORTIFHUNG, 5000, &answer);
    return sent ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"window" && argc == 5)
        return window(argv[2], _wtoi(argv[3]), argv[4]);
    if (command == L"texts" && argc == 5)
        return texts(argv[2], _wtoi(argv[3]), argv[4]);
    if (command == L"clipboard" && argc == 3)
        return clipboard(argv[2]);
    if (command == L"close" && argc == 3)
        return close(argv[2]);
    if (command == L"press" && argc == 4)
        return press(argv[2], _wtoi(argv[3]));
    if (command == L"run" && argc == 3)
        return run(argv[2]);
    if (command == L"resources" && argc == 4)
        return resources(argv[2], argv[3]);
    if (command == L"startup" && argc >= 5 && _wtoi(argv[2]) > 0)
        return startup(_wtoi(argv[2]), argc - 4, argv + 4, argv[3]);
    if (command == L"wake" && argc == 3)
        return wake(argv[2]);
    std::fputs("usage: win_probe window TITLE SECONDS OUT | texts TITLE SECONDS OUT | "
               "clipboard OUT | close TITLE | press TITLE ID | run COMMAND_LINE | "
               "resources EXE OUT | startup RUNS OUT EXE... | wake TITLE\n",
               stderr);
    return 2;
}
