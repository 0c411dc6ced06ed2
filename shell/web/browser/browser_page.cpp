// The page's JavaScript behind the Page calls: each call names its function
// of the contract and hands over its numbers and its UTF-8 texts; those that
// wait (for a delivery, for the box) suspend the program with asyncify and
// resume it where it stood when the page's promise settles.
#include "shell/web/page.h"

#include "shell/web/web_contract.h"

#include <emscripten.h>

#include <cstdint>
#include <string_view>
#include <vector>

// Each argument crosses in the contract's order as words: a number as one,
// a text as its address and its length in bytes (the game's texts hold no
// NUL, so the length ends each one); the signature, one letter a parameter,
// tells the page which is which.
// clang-format off
EM_JS(int, varnokt_page_call, (const char* object, const char* fn, const char* signature, const int* words), {
    const args = [];
    let w = words >> 2;
    for (const type of UTF8ToString(signature))
        args.push(type === 't' ? UTF8ToString(HEAP32[w++], HEAP32[w++]) : HEAP32[w++]);
    return Module[UTF8ToString(object)][UTF8ToString(fn)](...args) | 0;
});
EM_ASYNC_JS(void, varnokt_page_wait, (const char* object, const char* fn, const char* signature, const int* words), {
    const args = [];
    let w = words >> 2;
    for (const type of UTF8ToString(signature))
        args.push(type === 't' ? UTF8ToString(HEAP32[w++], HEAP32[w++]) : HEAP32[w++]);
    await Module[UTF8ToString(object)][UTF8ToString(fn)](...args);
});
// clang-format on

namespace shell::web {
namespace {

template <class T>
constexpr char kLetter = 'i';
template <>
constexpr char kLetter<std::string_view> = 't';
template <class... A>
constexpr char kSignature[] = {kLetter<A>..., '\0'};

void put(std::vector<int>& words, int n) { words.push_back(n); }
void put(std::vector<int>& words, bool b) { words.push_back(b ? 1 : 0); }
void put(std::vector<int>& words, std::string_view s)
{
    words.push_back(static_cast<int>(reinterpret_cast<std::uintptr_t>(s.data())));
    words.push_back(static_cast<int>(s.size()));
}

template <class Result, bool waits, class... A>
Result call(const char* fn, A... args)
{
    std::vector<int> words;
    (put(words, args), ...);
    if constexpr (waits)
        varnokt_page_wait(contract::kPageObject, fn, kSignature<A...>, words.data());
    else
        return static_cast<Result>(varnokt_page_call(contract::kPageObject, fn, kSignature<A...>, words.data()));
}

// Every call as the contract writes it, so that what crosses is the
// contract's order whatever the page's interface holds.
class BrowserPage final : public Page {
public:
#define VARNOKT_PAGE_CALL(name, result, waits, params, ...) \
    result name params override { return call<result, waits>(#name __VA_OPT__(, ) __VA_ARGS__); }
    VARNOKT_PAGE_CALLS(VARNOKT_PAGE_CALL)
#undef VARNOKT_PAGE_CALL
};

}  // namespace

Page& browser_page()
{
    static BrowserPage page;
    return page;
}

}  // namespace shell::web
