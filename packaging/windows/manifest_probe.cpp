// Asks Windows' own activation context code, which the loader reads a
// program's manifest with, what it finds in a program's manifest, for the
// package test: the manifest resource, the DPI settings, the supported
// Windows versions and the execution level. Plain Win32, no Qt.
//   manifest_probe EXE OUT.txt
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::wstring setting(HANDLE context, const wchar_t* space, const wchar_t* name)
{
    wchar_t value[256] = {};
    SIZE_T written = 0;
    if (!QueryActCtxSettingsW(0, context, space, name, value, 255, &written))
        return L"-";
    return value;
}

void manifest(const wchar_t* exe, FILE* out)
{
    HMODULE module = LoadLibraryExW(exe, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    HRSRC resource = module ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    std::fprintf(out, "resource %lu\n", resource ? SizeofResource(module, resource) : 0UL);
    if (module)
        FreeLibrary(module);

    ACTCTXW request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = exe;
    request.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&request);
    if (context == INVALID_HANDLE_VALUE) {
        std::fprintf(out, "context none %lu\n", GetLastError());
        return;
    }
    std::fprintf(out, "dpiAware %ls\n", setting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware").c_str());
    std::fprintf(out, "dpiAwareness %ls\n", setting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness").c_str());
    std::fprintf(out, "activeCodePage %ls\n", setting(context, L"http://schemas.microsoft.com/SMI/2019/WindowsSettings", L"activeCodePage").c_str());

    // The elements are a GUID and a type, with a 64-bit version after them
    // in later Windows: the size written tells which.
    unsigned char buffer[1024] = {};
    SIZE_T written = 0;
    if (QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, buffer, sizeof buffer, &written)) {
        DWORD count = 0;
        std::memcpy(&count, buffer, sizeof count);
        const SIZE_T stride = written == 4 + 20 * SIZE_T(count) ? 20 : 32;
        const SIZE_T first = stride == 20 ? 4 : 8;
        for (DWORD i = 0; i < count && first + (i + 1) * stride <= written; ++i) {
            GUID id;
            DWORD type;
            std::memcpy(&id, buffer + first + i * stride, sizeof id);
            std::memcpy(&type, buffer + first + i * stride + 16, sizeof type);
            if (type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS) {
                std::fprintf(out, "supportedOS {%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}\n", id.Data1, id.Data2,
                             id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
                             id.Data4[6], id.Data4[7]);
            }
        }
    }
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    if (QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level, sizeof level, &written))
        std::fprintf(out, "runLevel %d\n", int(level.RunLevel));
    ReleaseActCtx(context);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: manifest_probe EXE OUT.txt\n");
        return 2;
    }
    FILE* out = _wfopen(argv[2], L"w");
    if (!out)
        return 1;
    manifest(argv[1], out);
    std::fclose(out);
    return 0;
}
