// The page's script in a DOM without a browser: the page built as page.cmake
// builds it, the program replaced by a stand-in that keeps the page object
// the script hands it and makes the contract's calls; what is checked is what
// the program and the player see: the deliveries and their codes, the box,
// the Tab order, the log and the captions' fit. Run once with the contract as
// it stands and once with every id and fact changed, so that a side that
// spells its own fails.
//   VARNOKT_CMAKE=cmake NODE_PATH=<npm>/node_modules node --test page_test.js
'use strict';
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, it, before, after } = require('node:test');
const { JSDOM, ResourceLoader, VirtualConsole } = require('jsdom');

const web = path.join(__dirname, '..');
const CONTRACT = JSON.parse(fs.readFileSync(path.join(web, 'contract.json'), 'utf8'));
const cmake = process.env.VARNOKT_CMAKE || 'cmake';
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'varnokt-page-'));
after(() => fs.rmSync(work, { recursive: true, force: true }));

// The contract with every id and fact another than the one it holds.
function changed(contract) {
  const c = structuredClone(contract);
  for (const name of Object.keys(c.elements))
    c.elements[name] = 'x-' + c.elements[name];
  c.facts.journal_name += ' игры';
  c.facts.hint_gap += 5;
  return c;
}

// index.html as page.cmake writes it from the page's sources and a contract.
function build(label, contract) {
  const src = path.join(work, label, 'src'), stage = path.join(work, label, 'stage');
  fs.mkdirSync(src, { recursive: true });
  fs.mkdirSync(stage, { recursive: true });
  for (const file of ['index.html.in', 'page.css', 'page.js', 'journal.js', 'manifest.webmanifest.in', 'sw.js.in'])
    fs.copyFileSync(path.join(web, file), path.join(src, file));
  fs.writeFileSync(path.join(src, 'contract.json'), JSON.stringify(contract, null, 2));
  for (const file of ['varnokt.js', 'varnokt-wasm.js'])
    fs.writeFileSync(path.join(stage, file), '');
  const facts = path.join(work, label, 'facts.sh');
  fs.writeFileSync(facts, "title='Varnokt v0'\n");
  execFileSync(cmake, ['-DSRC=' + src, '-DSTAGE=' + stage, '-DFACTS=' + facts, '-DPROJECT_VERSION=0',
                       '-P', path.join(web, 'page.cmake')], { stdio: ['ignore', 'ignore', 'inherit'] });
  return fs.readFileSync(path.join(stage, 'index.html'), 'utf8');
}

// What the DOM here lacks, as a browser has it: the dialog's show and close,
// and a layout in which a caption is as wide as its letters (half its font
// size each) and a control as wide as the program made it.
function browserParts(w) {
  w.HTMLDialogElement.prototype.show = function () {
    this.setAttribute('open', '');
  };
  w.HTMLDialogElement.prototype.close = function () {
    if (!this.hasAttribute('open'))
      return;
    this.removeAttribute('open');
    w.setTimeout(() => this.dispatchEvent(new w.Event('close')));
  };
  const px = (v) => parseFloat(v) || 0;
  const fontSize = (e) => px(e.style.fontSize) || 13;
  const computed = w.getComputedStyle.bind(w);
  w.getComputedStyle = (e, pseudo) => new Proxy(computed(e, pseudo), {
    get(style, key) {
      if (key === 'fontSize')
        return fontSize(e) + 'px';
      const v = style[key];
      return typeof v === 'function' ? v.bind(style) : v;
    },
  });
  Object.defineProperties(w.HTMLElement.prototype, {
    clientWidth: { configurable: true, get() { return px(this.style.width); } },
    scrollWidth: {
      configurable: true,
      get() {
        const text = this.textContent.length * fontSize(this) / 2;
        return Math.max(this.clientWidth, Math.ceil(px(this.style.paddingLeft) + px(this.style.paddingRight) + text));
      },
    },
  });
}

// The page opened over http, its program a stand-in: the program's scripts
// answered empty, its module and the compiling of it stand-ins too, the
// factory keeping the page object.
async function open(html, C) {
  let handed;
  const program = new Promise((resolve) => { handed = resolve; });
  class Files extends ResourceLoader {
    fetch() { return Promise.resolve(Buffer.from('')); }
  }
  const errors = [];
  const virtualConsole = new VirtualConsole();
  virtualConsole.on('jsdomError', (e) => errors.push(e));
  const dom = new JSDOM(html, {
    url: 'http://127.0.0.1/', runScripts: 'dangerously', resources: new Files(), pretendToBeVisual: true,
    virtualConsole,
    beforeParse(w) {
      browserParts(w);
      w.VARNOKT_WASM = '';
      w.WebAssembly = { Module: class {}, Instance: class {}, instantiate: async () => ({}) };
      w[C.factory] = (module) => {
        handed(module[C.page_object]);
        return new Promise(() => {});  // the program runs until the page goes
      };
    },
  });
  const page = await program;
  const w = dom.window;
  const doc = w.document;
  const p = {
    C, w, doc, page, errors,
    el: (name) => doc.getElementById(C.elements[name]),
    // A call with its arguments by name, put in the contract's order.
    call(name, args = {}) {
      const params = C.page_calls[name].params.map((p) => p.split(' ')[1]);
      assert.deepEqual(Object.keys(args).sort(), [...params].sort(), name + "'s arguments");
      return page[name](...params.map((k) => args[k]));
    },
    // Everything the page holds for the program, oldest first.
    drain() {
      const out = [];
      for (let code; (code = page.next_delivery()) !== -1; )
        out.push(code);
      return out;
    },
    // Until the page has drawn and handed its repaint.
    frame: () => new Promise((resolve) => w.requestAnimationFrame(() => w.setTimeout(resolve))),
    code(other, control = 0, sub = 0) {
      return other + control * C.delivery_code.control_factor + sub * C.delivery_code.sub_factor;
    },
    // A key pressed and released on target, with what a browser does by
    // itself where the page lets it: Enter on a button presses it, so does
    // the release of Space.
    key(target, key, modifiers = {}) {
      const down = new w.KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...modifiers });
      target.dispatchEvent(down);
      if (!down.defaultPrevented && key === 'Enter' && target.localName === 'button')
        target.click();
      const up = new w.KeyboardEvent('keyup', { key, bubbles: true, cancelable: true, ...modifiers });
      target.dispatchEvent(up);
      if (!up.defaultPrevented && key === ' ' && target.localName === 'button')
        target.click();
      return { down, up };
    },
    tab(backward = false) {
      p.key(doc.activeElement || doc.body, 'Tab', { shiftKey: backward });
      return page.focused_control();
    },
    // The box as a reader finds it: a dialog open, or an element not hidden.
    boxShown() {
      const box = p.el('box');
      return box.localName === 'dialog' ? box.hasAttribute('open') : !box.hidden;
    },
    accessibleName(e) {
      const by = e.getAttribute('aria-labelledby');
      return by ? by.split(' ').map((id) => doc.getElementById(id).textContent).join(' ') : e.getAttribute('aria-label');
    },
    pointer(target, type) {
      target.dispatchEvent(new w.Event(type, { bubbles: true, cancelable: true }));
    },
  };
  return p;
}

const kinds = CONTRACT.kinds;
// A small window: two buttons with a label between, a hint under the second,
// the journal, a button last.
const WINDOW = { title: 'Varnokt v0', width: 670, height: 400 };
const CONTROLS = [
  { id: 1, kind: kinds.button, name: 'google', x: 10, y: 10, width: 100, height: 24, caption: 'Гуглить' },
  { id: 2, kind: kinds.label, name: 'money', x: 120, y: 10, width: 100, height: 24, caption: 'Деньги: 5' },
  { id: 3, kind: kinds.label, name: 'hint', x: 10, y: 40, width: 300, height: 24, caption: 'Подсказка' },
  { id: 4, kind: kinds.button, name: 'win', x: 250, y: 40, width: 80, height: 24, caption: 'Победа' },
  { id: 5, kind: kinds.text_box, name: 'text', x: 10, y: 70, width: 400, height: 200, caption: '' },
  { id: 6, kind: kinds.button, name: 'quit', x: 420, y: 70, width: 100, height: 24, caption: 'Выход' },
];
const [GOOGLE, , HINT, WIN, JOURNAL, QUIT] = CONTROLS.map((c) => c.id);

async function opened(html, C) {
  const p = await open(html, C);
  p.call('open_window', WINDOW);
  for (const c of CONTROLS)
    p.call('create_control', c);
  await p.frame();
  return p;
}

for (const [label, C] of [['the contract as it stands', CONTRACT], ['every id and fact changed', changed(CONTRACT)]]) {
  describe(label, () => {
    const D = C.deliveries, S = C.subs;
    let html;
    before(() => { html = build(label === 'the contract as it stands' ? 'as-is' : 'changed', C); });
    let p;
    const fresh = async () => { p = await opened(html, C); };
    const clean = () => assert.deepEqual(p.errors.map(String), [], 'errors on the page');

    it('has every element the contract names, and the style names them by their ids', () => {
      const doc = new JSDOM(html).window.document;
      const style = [...doc.querySelectorAll('style')].map((s) => s.textContent).join('\n');
      for (const [name, id] of Object.entries(C.elements)) {
        assert.ok(doc.getElementById(id), name + ' is #' + id);
      }
      for (const name of ['window', 'stage', 'box', 'box_ok'])
        assert.match(style, new RegExp('#' + C.elements[name] + '[^-\\w]'), 'the style of ' + name);
      if (C !== CONTRACT) {
        for (const id of Object.values(CONTRACT.elements))
          assert.doesNotMatch(html, new RegExp('(id="|#)' + id + '[^-\\w]'), 'the old id ' + id);
      }
      assert.equal(doc.getElementById(C.elements.box).getAttribute('aria-labelledby'), C.elements.box_title);
      assert.equal(doc.getElementById(C.elements.box).getAttribute('aria-describedby'), C.elements.box_text);
    });

    it('takes each call with its parameters in the contract order', async () => {
      await fresh();
      assert.equal(p.el('window').hidden, false);
      assert.equal(p.el('loading').hidden, true);
      assert.match(p.el('title').textContent, /Varnokt v0/);
      for (const c of CONTROLS) {
        const e = p.doc.getElementById(c.name);
        assert.ok(e, c.name + ' made');
        if (c.kind !== C.kinds.text_box)
          assert.equal(e.textContent, c.caption);
        assert.equal(e.localName === 'button', c.kind === C.kinds.button, c.name);
      }
      clean();
    });

    it('delivers a click, keys and pointers by their codes, moves merged while pending', async () => {
      await fresh();
      assert.deepEqual(p.drain(), [D.repaint], 'one repaint for the whole drawing');
      assert.deepEqual(p.drain(), []);
      const google = p.doc.getElementById('google');
      google.click();
      assert.deepEqual(p.drain(), [p.code(0, GOOGLE, S.click)]);
      p.key(p.doc.body, 'a');
      assert.deepEqual(p.drain(), [D.key_down, D.key_up]);
      // Enter presses no button of the window.
      p.key(google, 'Enter');
      assert.deepEqual(p.drain(), [D.key_down, D.key_up]);

      const stage = p.el('stage');
      for (const type of ['pointermove', 'pointermove', 'pointermove'])
        p.pointer(stage, type);
      assert.deepEqual(p.drain(), [D.pointer_move], 'moves merged while none is taken');
      p.pointer(stage, 'pointermove');
      p.pointer(stage, 'pointerdown');
      p.pointer(stage, 'pointermove');
      p.pointer(stage, 'pointermove');
      p.pointer(stage, 'pointerup');
      p.pointer(stage, 'wheel');
      p.pointer(stage, 'contextmenu');
      assert.deepEqual(p.drain(), [D.pointer_move, D.pointer_down, D.pointer_move, D.pointer_up, D.wheel,
                                   D.context_menu]);
      // Outside the window nothing is the game's.
      p.pointer(p.el('about'), 'pointerdown');
      assert.deepEqual(p.drain(), []);
      clean();
    });

    it('repaints after a change and never after a call that changes nothing', async () => {
      await fresh();
      p.drain();
      const cases = [
        ['set_caption', { id: GOOGLE, text: 'Гуглить ещё' }, true],
        ['set_caption', { id: GOOGLE, text: 'Гуглить ещё' }, false],
        ['set_hidden', { id: QUIT, hidden: true }, true],
        ['set_hidden', { id: QUIT, hidden: true }, false],
        ['set_disabled', { id: GOOGLE, disabled: true }, true],
        ['set_disabled', { id: GOOGLE, disabled: true }, false],
        ['set_disabled', { id: GOOGLE, disabled: false }, true],
      ];
      for (const [call, args, repaint] of cases) {
        p.call(call, args);
        await p.frame();
        assert.deepEqual(p.drain(), repaint ? [D.repaint] : [], call + ' ' + JSON.stringify(args));
      }
      p.call('set_caption', { id: GOOGLE, text: 'Раз' });
      p.call('set_caption', { id: GOOGLE, text: 'Два' });
      await p.frame();
      assert.deepEqual(p.drain(), [D.repaint], 'changes in one frame, one repaint');
      clean();
    });

    it('delivers the journal\'s focus and takes the focus from a control the program hides, unheard', async () => {
      await fresh();
      p.drain();
      assert.equal(p.tab(), GOOGLE);
      assert.equal(p.tab(), WIN);
      assert.equal(p.tab(), JOURNAL);
      assert.equal(p.accessibleName(p.doc.activeElement), C.facts.journal_name, 'the journal\'s name');
      assert.deepEqual(p.drain().filter((c) => c !== D.key_down && c !== D.key_up), [p.code(0, JOURNAL, S.focus_in)]);
      assert.equal(p.tab(true), WIN);
      assert.deepEqual(p.drain().filter((c) => c !== D.key_down && c !== D.key_up), [p.code(0, JOURNAL, S.focus_out)]);
      p.call('set_hidden', { id: WIN, hidden: true });
      assert.equal(p.page.focused_control(), 0, 'no control has the focus');
      await p.frame();
      assert.deepEqual(p.drain(), [D.repaint]);
      clean();
    });

    it('moves Tab in creation order, past hidden and disabled controls, round', async () => {
      await fresh();
      assert.equal(p.page.focused_control(), 0, 'none at start');
      assert.deepEqual([p.tab(), p.tab(), p.tab()], [GOOGLE, WIN, JOURNAL], 'labels are no stops');
      assert.equal(p.tab(true), WIN);
      assert.equal(p.tab(true), GOOGLE);
      assert.equal(p.tab(true), QUIT, 'back from the first to the last');
      assert.equal(p.tab(), GOOGLE, 'on from the last to the first');
      p.call('set_hidden', { id: WIN, hidden: true });
      p.call('set_disabled', { id: QUIT, disabled: true });
      assert.equal(p.tab(), JOURNAL, 'past the hidden');
      assert.equal(p.tab(true), GOOGLE);
      assert.equal(p.tab(true), JOURNAL, 'round past the disabled');
      p.call('set_hidden', { id: WIN, hidden: false });
      assert.equal(p.tab(true), WIN, 'shown again, a stop again');
      clean();
    });

    describe('the box', () => {
      const closings = [
        ['Enter', (p, ok) => p.key(ok, 'Enter')],
        ['Escape', (p, ok) => p.key(ok, 'Escape')],
        ['Space', (p, ok) => p.key(ok, ' ')],
        ['a click', (p, ok) => ok.click()],
        ['Enter with the focus away from OK', (p) => p.key(p.doc.body, 'Enter')],
      ];
      for (const [how, close] of closings) {
        it('closes on ' + how + ', the focus back where it was', async () => {
          await fresh();
          p.tab();
          assert.equal(p.tab(), WIN);
          p.drain();
          let closed = false;
          const shown = p.call('open_box', { title: 'Смерть', text: 'Вы умерли.\nНовая игра.' }).then(() => { closed = true; });
          const ok = p.el('box_ok');
          assert.equal(p.boxShown(), true, 'shown');
          // OK takes the focus once a reader has had the log's newest entry.
          for (let i = 0; i < 100 && p.doc.activeElement !== ok; i++)
            await new Promise((r) => setTimeout(r, 10));
          assert.equal(p.doc.activeElement, ok, 'OK has the focus');
          assert.equal(p.el('box_title').textContent, 'Смерть');
          assert.equal(p.el('box_text').textContent, 'Вы умерли.\nНовая игра.');
          // Keys and moves meanwhile are the box's, not the game's.
          p.key(ok, 'a');
          p.key(ok, 'Tab');
          assert.equal(p.doc.activeElement, ok, 'Tab stays on OK');
          p.pointer(p.el('stage'), 'pointerdown');
          await p.frame();
          assert.equal(closed, false);
          close(p, ok);
          await shown;
          assert.equal(p.boxShown(), false, 'gone');
          assert.equal(p.page.focused_control(), WIN, 'the focus back on Win');
          assert.deepEqual(p.drain().filter((c) => c !== D.repaint), [], 'nothing for the game');
          clean();
        });
      }

      it('stays when the Space that brought it is released', async () => {
        await fresh();
        const shown = p.call('open_box', { title: 'Смерть', text: 'Вы умерли.' });
        const ok = p.el('box_ok');
        const up = new p.w.KeyboardEvent('keyup', { key: ' ', bubbles: true, cancelable: true });
        ok.dispatchEvent(up);
        assert.equal(up.defaultPrevented, true, 'the release presses nothing');
        assert.equal(p.boxShown(), true);
        p.key(ok, ' ');
        await shown;
        assert.equal(p.page.focused_control(), 0, 'no control had the focus, none has it');
        clean();
      });
    });

    it('logs each entry as handed, an unheard one hidden', async () => {
      await fresh();
      const log = p.el('log');
      const entries = [
        { unheard: true, lines: 'Varnokt v0\nНачало', after: '' },
        { unheard: false, lines: 'Гуглить: ваш сайт', after: '' },
        { unheard: false, lines: 'Деньги: 5\nНастроение: 3', after: 'Кнопка «Гуглить» недоступна' },
        { unheard: false, lines: '', after: 'Фокус: Журнал' },
      ];
      for (const e of entries)
        p.call('log_entry', e);
      const shown = [...log.children].slice(-entries.length);
      assert.equal(shown.length, entries.length);
      entries.forEach((e, i) => {
        assert.equal(shown[i].textContent, [e.lines, e.after].filter(Boolean).join('\n'), 'entry ' + i);
        assert.equal(shown[i].hidden, e.unheard, 'entry ' + i + ' hidden');
      });
      clean();
    });

    it('draws a caption that does not fit smaller, whole, and the hint clear of the button over it', async () => {
      await fresh();
      const money = p.doc.getElementById('money');
      assert.equal(money.style.fontSize, '', 'a caption that fits keeps the font');
      const long = 'Деньги: 1000000 рублей';
      p.call('set_caption', { id: 2, text: long });
      await null;  // fitted before the next frame
      assert.equal(money.textContent, long, 'whole');
      assert.ok(parseFloat(money.style.fontSize) < 13, 'smaller: ' + money.style.fontSize);
      assert.ok(money.scrollWidth <= money.clientWidth, 'fits');
      p.call('set_caption', { id: 2, text: 'Деньги: 5' });
      await null;  // fitted before the next frame
      assert.equal(money.style.fontSize, '', 'short again, the font again');

      // The hint's rectangle runs under Win: its text keeps left of Win's
      // edge by the contract's gap, and is fitted to what is left.
      const hint = p.doc.getElementById('hint');
      const under = CONTROLS[2].x + CONTROLS[2].width - CONTROLS[3].x;
      assert.equal(hint.style.paddingRight, under + C.facts.hint_gap + 'px');
      p.call('set_caption', { id: HINT, text: 'Подсказка: нажмите кнопку «Гуглить», чтобы начать' });
      await null;  // fitted before the next frame
      assert.ok(hint.scrollWidth <= hint.clientWidth, 'the hint fits left of Win');
      assert.ok(parseFloat(hint.style.fontSize) < 13);
      clean();
    });
  });
}

// The program's scripts not there (a host that did not serve them, a folder
// copied without them): the page says so instead of the game, and names the
// files, over http as from disk.
describe('without its program', () => {
  let html;
  before(() => { html = build('missing', CONTRACT); });
  for (const [url, said] of [['http://127.0.0.1/', 'сервер не отдал её файлы (varnokt.js, varnokt-wasm.js)'],
                             ['file:///games/varnokt/index.html', 'в папке игры нет её файлов (varnokt.js, varnokt-wasm.js)']]) {
    it('says so, from ' + url.split(':')[0], async () => {
      const virtualConsole = new VirtualConsole();  // the page's own console.error of it
      const dom = new JSDOM(html, {
        url, runScripts: 'dangerously', pretendToBeVisual: true, virtualConsole,
        beforeParse(w) { browserParts(w); },
      });
      const doc = dom.window.document;
      await new Promise((resolve) => doc.addEventListener('DOMContentLoaded', () => setTimeout(resolve)));
      const failure = doc.getElementById(CONTRACT.elements.failure);
      assert.equal(failure.hidden, false);
      assert.match(failure.textContent, new RegExp(said.replace(/[().]/g, '\\$&')));
      assert.equal(doc.getElementById(CONTRACT.elements.loading).hidden, true, 'the loading line gone');
      assert.equal(doc.getElementById(CONTRACT.elements.window).hidden, true, 'no window');
      dom.window.close();
    });
  }
});
