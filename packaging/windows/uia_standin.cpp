// A stand-in for Windows' uiautomationcore.dll, for the tests under Wine,
// whose own answers that no client listens and has no notification events.
// It exports what Qt's UI Automation bridge looks up, says a client listens,
// and writes each notification's text as one UTF-8 line to the file named by
// VARNOKT_UIA_LOG (a line break inside a text written as \n, a backslash as
// \\). A notification raised from a button is written as
// "button-notification": a reader speaks it as that button's. Value changes,
// the bridge's fallback, are written too, and every other property change
// that carries a string, as "property ID TEXT", so a test sees which way a
// text came.
#include <windows.h>

#include <oleauto.h>
#include <uiautomationcore.h>

#include <cstdio>

namespace {

void append(const char* kind, const wchar_t* text)
{
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(L"VARNOKT_UIA_LOG", path, MAX_PATH))
        return;
    // Escaped first, as UTF-16, then turned into UTF-8 in one go.
    const int length = text ? lstrlenW(text) : 0;
    auto* escaped
        = static_cast<wchar_t*>(HeapAlloc(GetProcessHeap(), 0, (2 * length + 1) * sizeof(wchar_t)));
    if (!escaped)
        return;
    int n = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] == L'\n' || text[i] == L'\\') {
            escaped[n++] = L'\\';
            escaped[n++] = text[i] == L'\n' ? L'n' : L'\\';
        } else if (text[i] != L'\r') {
            escaped[n++] = text[i];
        }
    }
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, escaped, n, nullptr, 0, nullptr, nullptr);
    auto* utf8 = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(bytes) + 1));
    if (utf8) {
        WideCharToMultiByte(CP_UTF8, 0, escaped, n, utf8, bytes, nullptr, nullptr);
        HANDLE f = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(f, kind, static_cast<DWORD>(lstrlenA(kind)), &written, nullptr);
            WriteFile(f, " ", 1, &written, nullptr);
            WriteFile(f, utf8, static_cast<DWORD>(bytes), &written, nullptr);
            WriteFile(f, "\n", 1, &written, nullptr);
            CloseHandle(f);
        }
        HeapFree(GetProcessHeap(), 0, utf8);
    }
    HeapFree(GetProcessHeap(), 0, escaped);
}

constexpr int kValueProperty = 30045;  // UIA_ValueValuePropertyId
constexpr int kControlTypeProperty = 30003;  // UIA_ControlTypePropertyId
constexpr int kButtonControlType = 50000;  // UIA_ButtonControlTypeId

bool is_button(void* provider)
{
    if (!provider)
        return false;
    VARIANT type;
    VariantInit(&type);
    auto* simple = static_cast<IRawElementProviderSimple*>(provider);
    const bool button = SUCCEEDED(simple->GetPropertyValue(kControlTypeProperty, &type))
        && type.vt == VT_I4 && type.lVal == kButtonControlType;
    VariantClear(&type);
    return button;
}

}  // namespace

extern "C" {

__declspec(dllexport) BOOL WINAPI UiaClientsAreListening()
{
    return TRUE;
}

// The window is answered with no provider: the bridge only needs the request.
__declspec(dllexport) LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM, void*)
{
    return 0;
}

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND, void** provider)
{
    if (provider)
        *provider = nullptr;
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(void*, int)
{
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(void*, int property, VARIANT,
                                                                            VARIANT value)
{
    if (value.vt != VT_BSTR)
        return S_OK;
    if (property == kValueProperty) {
        append("value", value.bstrVal);
    } else {
        char kind[24];
        std::snprintf(kind, sizeof kind, "property %d", property);
        append(kind, value.bstrVal);
    }
    return S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(void* provider, int, int, BSTR text, BSTR)
{
    append(is_button(provider) ? "button-notification" : "notification", text);
    return S_OK;
}

}  // extern "C"
