// The page's JavaScript behind the Page calls: each call names its function
// of the contract and hands over its numbers and its UTF-8 texts; the two
// that wait (for a delivery, for the box) suspend the program with asyncify
// and resume it where it stood when the page's promise settles.
#include "shell/web/page.h"

#include "shell/web/web_contract.h"

#include <emscripten.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

// A text crosses as its address and its length in bytes (the game's texts
// hold no NUL, so the length ends each one).
// clang-format off
EM_JS(int, varnokt_page_call, (const char* object, const char* fn, const int* ints, int ni,
                               const int* texts, int nt), {
    const args = [];
    for (let i = 0; i < ni; i++) args.push(HEAP32[(ints >> 2) + i]);
    for (let i = 0; i < nt; i++) args.push(UTF8ToString(HEAP32[(texts >> 2) + 2 * i], HEAP32[(texts >> 2) + 2 * i + 1]));
    return Module[UTF8ToString(object)][UTF8ToString(fn)](...args) | 0;
});
EM_ASYNC_JS(void, varnokt_page_wait, (const char* object, const char* fn, const int* texts, int nt), {
    const args = [];
    for (let i = 0; i < nt; i++) args.push(UTF8ToString(HEAP32[(texts >> 2) + 2 * i], HEAP32[(texts >> 2) + 2 * i + 1]));
    await Module[UTF8ToString(object)][UTF8ToString(fn)](...args);
});
// clang-format on

namespace shell::web {
namespace {

namespace calls = contract::page_calls;

// Each text as two ints: its address and its length.
std::vector<int> text_words(std::initializer_list<std::string_view> texts)
{
    std::vector<int> words;
    for (std::string_view s : texts) {
        words.push_back(static_cast<int>(reinterpret_cast<std::uintptr_t>(s.data())));
        words.push_back(static_cast<int>(s.size()));
    }
    return words;
}

int call(const char* fn, std::initializer_list<int> ints, std::initializer_list<std::string_view> texts = {})
{
    const std::vector<int> t = text_words(texts);
    return varnokt_page_call(contract::kPageObject, fn, std::data(ints), int(ints.size()), t.data(),
                             int(texts.size()));
}

void wait(const char* fn, std::initializer_list<std::string_view> texts = {})
{
    const std::vector<int> t = text_words(texts);
    varnokt_page_wait(contract::kPageObject, fn, t.data(), int(texts.size()));
}

class BrowserPage final : public Page {
public:
    void open_window(std::string_view title, int width, int height) override
    {
        call(calls::open_window, {width, height}, {title});
    }
    void create_control(int id, int kind, const char* name, int x, int y, int width, int height,
                        std::string_view caption) override
    {
        call(calls::create_control, {id, kind, x, y, width, height}, {name, caption});
    }
    void set_caption(int id, std::string_view text) override { call(calls::set_caption, {id}, {text}); }
    void set_hidden(int id, bool hidden) override { call(calls::set_hidden, {id, hidden ? 1 : 0}); }
    void set_disabled(int id, bool disabled) override { call(calls::set_disabled, {id, disabled ? 1 : 0}); }
    void insert_top_line(int id, std::string_view text) override { call(calls::insert_top_line, {id}, {text}); }
    void open_box(std::string_view title, std::string_view text) override { wait(calls::open_box, {title, text}); }
    int next_delivery() override { return call(calls::next_delivery, {}); }
    void wait_delivery() override { wait(calls::wait_delivery); }
    int focused_control() override { return call(calls::focused_control, {}); }
    void log_entry(bool unheard, std::string_view lines, std::string_view after) override
    {
        call(calls::log_entry, {unheard ? 1 : 0}, {lines, after});
    }
};

}  // namespace

Page& browser_page()
{
    static BrowserPage page;
    return page;
}

}  // namespace shell::web
