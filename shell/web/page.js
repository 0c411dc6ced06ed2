// The page is the window system: it draws the controls the program creates,
// holds the browser's deliveries until the program asks for the next one,
// shows the box and keeps the log a screen reader hears. What it and the
// program ask of each other is CONTRACT (shell/web/contract.json).
'use strict';
(function () {
  const C = CONTRACT;
  const D = C.deliveries, S = C.subs, K = C.kinds;
  const $ = (name) => document.getElementById(C.elements[name]);
  const win = $('window'), stage = $('stage'), log = $('log');
  const box = $('box'), boxTitle = $('box_title'), boxText = $('box_text'), boxOk = $('box_ok');

  // A reader reads the page once its load has completed: the load waits
  // for the first game (see the end), so what is read is the game with its
  // header, never the loading line, and the header needs no telling of its
  // own.
  let hold = null;
  function release() {
    if (hold)
      hold.remove();
    hold = null;
  }

  function fail(sentence) {
    release();
    win.hidden = true;
    $('loading').hidden = true;
    const failure = $('failure');
    failure.textContent = sentence;
    failure.hidden = false;
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Эта игра работает в браузере с WebAssembly, а в этом браузере его нет или он выключен.');
    return;
  }

  // --- Deliveries: one code each, taken by the program one at a time.
  const pending = [];
  let head = 0;
  let wake = null;
  let muted = 0;  // while the program changes the page, the page's reactions are not deliveries
  let boxOpen = false;
  let okPressed = false;  // a Space went down on the box's OK
  let underWay = false;

  function deliver(other, control, sub) {
    if (muted)
      return;
    const code = other + (control || 0) * C.delivery_code.control_factor + (sub || 0) * C.delivery_code.sub_factor;
    // The browser's own coalescing of moves, carried on while the program is busy.
    if (other === D.pointer_move && pending.length > head && pending[pending.length - 1] === code)
      return;
    pending.push(code);
    if (sub === S.click || sub === S.typing)
      underWay = true;
    if (wake) {
      const w = wake;
      wake = null;
      w();
    }
  }

  // --- The controls, in creation order, which is the Tab order.
  const controls = [];
  const byId = new Map();
  let journal = null, journalBox = null;  // its element, and the journal (journal.js)
  let lastEntry = null;
  let entries = 0;

  function focusable(c) {
    return !c.hidden && !c.disabled && (c.localName === 'button' || c === journal);
  }

  // A caption that does not fit is drawn smaller, whole.
  function fitCaption(c) {
    if (c === journal || c.hidden)
      return;
    c.style.fontSize = '';
    const base = parseFloat(getComputedStyle(c).fontSize);
    for (let size = base; c.scrollWidth > c.clientWidth && size > 6; ) {
      size = Math.max(6, Math.floor(size * c.clientWidth / c.scrollWidth * 10) / 10 - 0.1);
      c.style.fontSize = size + 'px';
    }
  }

  function moveFocus(backward) {
    const order = controls.filter(focusable);
    if (!order.length)
      return;
    const at = order.indexOf(document.activeElement);
    const next = at < 0 ? (backward ? order.length - 1 : 0)
                        : (at + (backward ? order.length - 1 : 1)) % order.length;
    order[next].focus();
  }

  function mutedCall(f) {
    return function (...args) {
      ++muted;
      try {
        return f.apply(null, args);
      } finally {
        --muted;
      }
    };
  }

  const page = {
    open_window: mutedCall(function (width, height, title) {
      $('title').lastChild.textContent = title;
      stage.style.width = width + 'px';
      stage.style.height = height + 'px';
      win.hidden = false;
      $('loading').hidden = true;
      scale();
    }),
    create_control: mutedCall(function (id, kind, x, y, width, height, name, caption) {
      let c;
      if (kind === K.button) {
        c = document.createElement('button');
        c.type = 'button';
        c.textContent = caption;
        c.addEventListener('click', () => deliver(0, id, S.click));
        // A label under a button keeps its text clear of it.
        for (const l of stage.querySelectorAll('.label')) {
          const lx = parseInt(l.style.left), ly = parseInt(l.style.top);
          if (lx < x + width && x < lx + parseInt(l.style.width) && ly < y + height && y < ly + parseInt(l.style.height))
          {
            l.style.paddingRight = (lx + parseInt(l.style.width) - x + 4) + 'px';
            fitCaption(l);
          }
        }
      } else if (kind === K.label) {
        c = document.createElement('div');
        c.className = 'label';
        c.textContent = caption;
      } else {
        journalBox = makeJournal({
          name: 'Журнал',
          onFocus: () => deliver(0, id, S.focus_in),
          onBlur: () => deliver(0, id, S.focus_out),
          onInput: () => deliver(0, id, S.typing),
        });
        c = journal = journalBox.element;
      }
      c.id = name;
      c.dataset.id = id;
      Object.assign(c.style, { left: x + 'px', top: y + 'px', width: width + 'px', height: height + 'px' });
      stage.appendChild(c);
      controls.push(c);
      byId.set(id, c);
      fitCaption(c);
    }),
    set_caption: mutedCall(function (id, text) {
      const c = byId.get(id);
      if (c && c !== journal) {
        c.textContent = text;
        fitCaption(c);
      }
    }),
    set_hidden: mutedCall(function (id, hidden) {
      const c = byId.get(id);
      if (!c)
        return;
      if (hidden && document.activeElement === c)
        c.blur();  // no control has the focus then
      c.hidden = !!hidden;
      fitCaption(c);
    }),
    set_disabled: mutedCall(function (id, disabled) {
      const c = byId.get(id);
      if (!c || c === journal)
        return;
      if (disabled && document.activeElement === c)
        c.blur();
      c.disabled = !!disabled;
    }),
    insert_top_line: mutedCall(function (id, text) {
      const c = byId.get(id);
      if (c && c === journal)
        journalBox.insertTop(text);
    }),
    // Resolves once the player has dismissed the box. Not muted: the
    // journal's focus going to the box and back is the journal's event.
    open_box: function (title, text) {
      boxTitle.textContent = title;
      boxText.textContent = text;
      boxOpen = true;
      okPressed = false;
      return new Promise((resolve) => {
        box.addEventListener('close', () => {
          boxOpen = false;
          win.inert = false;
          resolve();
        }, { once: true });
        // Modal by making the window inert, not by showModal(): Firefox
        // presents a modal dialog as a window of its own, and Orca then
        // reads its OK without its text.
        win.inert = true;
        box.show();
        boxOk.focus();
      });
    },
    next_delivery: function () {
      if (head >= pending.length)
        return -1;
      const code = pending[head++];
      if (head > 1024) {
        pending.splice(0, head);
        head = 0;
      }
      return code;
    },
    wait_delivery: function () {
      if (hold)
        setTimeout(release);  // the first game is drawn; the load comes in a task of its own
      if (head < pending.length)
        return Promise.resolve();
      return new Promise((resolve) => { wake = resolve; });
    },
    focused_control: function () {
      const a = document.activeElement;
      return (a && a.dataset && +a.dataset.id) || 0;
    },
    // One entry per input, its caption at its end: entries added at once
    // may reach a reader out of order, one entry's lines never.
    // Only the newest entry is there to read: the journal holds them all.
    // The first, the first game's header, is never there: a reader reading
    // the page as it opens hears it in the journal.
    log_lines: function (text) {
      const p = document.createElement('p');
      p.appendChild(document.createTextNode(text));
      p.dataset.n = ++entries;  // numbered, as the oldest go
      p.hidden = true;
      log.appendChild(p);
      if (log.childElementCount > 1)
        p.hidden = false;
      if (p.previousElementSibling)
        p.previousElementSibling.hidden = true;
      while (log.childElementCount > 200)
        log.firstElementChild.remove();
      lastEntry = p;
      queueMicrotask(() => { lastEntry = null; });
    },
    log_caption: function (caption) {
      const said = document.createElement('span');
      said.className = 'caption';
      if (lastEntry) {
        said.textContent = '\n' + caption;
        lastEntry.appendChild(said);
      } else {
        const p = document.createElement('p');
        p.appendChild(document.createTextNode(''));
        p.dataset.n = ++entries;
        said.textContent = caption;
        p.appendChild(said);
        if (log.lastElementChild)
          log.lastElementChild.hidden = true;
        log.appendChild(p);
      }
    },
  };
  for (const name of Object.values(C.page_calls)) {
    if (typeof page[name] !== 'function')
      throw new Error('the page lacks ' + name);
  }

  // OK, Enter and Escape close the box.
  boxOk.addEventListener('click', () => box.close());

  // --- What the browser delivers to the window.
  const inWindow = (t) => !boxOpen && t instanceof Node && win.contains(t);
  const onKeys = (t) => !boxOpen && (t === document.body || t === document.documentElement || inWindow(t));
  for (const [type, code] of [['pointerdown', D.pointer_down], ['pointerup', D.pointer_up],
                              ['pointermove', D.pointer_move], ['pointercancel', D.pointer_cancel],
                              ['wheel', D.wheel], ['contextmenu', D.context_menu]]) {
    document.addEventListener(type, (e) => { if (inWindow(e.target)) deliver(code); },
                              { capture: true, passive: true });
  }
  // A press on the window's background keeps the focus where it was.
  // So does a press anywhere while the box is open: it keeps the keyboard.
  document.addEventListener('mousedown', (e) => {
    if (boxOpen ? e.target !== boxOk : inWindow(e.target) && !e.target.closest('button, .journal'))
      e.preventDefault();
  }, true);
  document.addEventListener('keydown', (e) => {
    if (boxOpen && (e.key === 'Escape' || e.key === 'Enter' && e.target !== boxOk)) {
      e.preventDefault();
      box.close();
    } else if (boxOpen && e.key === 'Tab') {
      e.preventDefault();  // OK is the box's one control
      boxOk.focus();
    } else if (boxOpen && e.key === ' ' && e.target === boxOk) {
      okPressed = true;
    }
    if (!onKeys(e.target))
      return;
    deliver(D.key_down);
    const t = e.target;
    if (e.key === 'Tab' && !e.altKey) {
      e.preventDefault();
      if (t === journal && !e.ctrlKey && !e.shiftKey && !e.metaKey)
        document.execCommand('insertText', false, '\t');  // typed, so undoable
      else
        moveFocus(e.shiftKey);
    } else if (e.key === 'Enter' && t.localName === 'button') {
      e.preventDefault();  // Enter presses nothing
    }
  }, true);
  document.addEventListener('keyup', (e) => {
    // The release of the Space whose press brought the box presses nothing:
    // Firefox would press OK with it, and the box would be gone unseen.
    if (boxOpen && e.key === ' ' && !okPressed)
      e.preventDefault();
    if (onKeys(e.target))
      deliver(D.key_up);
  }, true);
  window.addEventListener('focus', () => deliver(D.activate));
  window.addEventListener('blur', () => deliver(D.deactivate));
  window.addEventListener('resize', () => { scale(); deliver(D.resize); });
  window.addEventListener('beforeunload', (e) => {
    if (underWay) {
      e.preventDefault();
      e.returnValue = '';
    }
  });

  // The whole window in the browser's window, never larger than drawn.
  function scale() {
    const w = win.offsetWidth, h = win.offsetHeight;
    if (!w || !h)
      return;
    // The page's own area: a phone's layout viewport may have grown to the
    // unscaled window meanwhile.
    const vw = document.documentElement.clientWidth, vh = document.documentElement.clientHeight;
    const s = Math.min(1, vw / w, vh / h);
    win.style.transform = `translate(${Math.max(0, (vw - w * s) / 2)}px, ` +
                          `${Math.max(0, (vh - h * s) / 2)}px) scale(${s})`;
  }

  // --- The program.
  function script(url) {
    return new Promise((resolve, reject) => {
      const s = document.createElement('script');
      s.src = url;
      s.onload = resolve;
      s.onerror = () => reject(new Error(url));
      document.head.appendChild(s);
    });
  }

  // From disk the browser fetches nothing: the program comes inlined in a
  // script of its own, loaded only then.
  async function program() {
    if (location.protocol === 'file:') {
      await script('varnokt-wasm.js');
      const text = atob(window.VARNOKT_WASM);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++)
        bytes[i] = text.charCodeAt(i);
      return bytes;
    }
    const response = await fetch('varnokt.wasm');
    if (!response.ok)
      throw new Error('varnokt.wasm: ' + response.status);
    return response.arrayBuffer();
  }

  async function start() {
    const [bytes] = await Promise.all([program(), script('varnokt.js')]);
    const compiled = await WebAssembly.compile(bytes);
    await window[C.factory]({
      [C.page_object]: page,
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(compiled, imports).then((instance) => done(instance, compiled));
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: () => fail('Игра остановилась из-за ошибки. Обновите страницу, чтобы начать заново.'),
    });
  }

  start().catch((error) => {
    console.error(error);
    fail(location.protocol === 'file:'
      ? 'Игру не удалось загрузить с диска: в папке игры нет её файлов (varnokt.js, varnokt-wasm.js).'
      : 'Игру не удалось загрузить: сервер не отдал её файлы (varnokt.js, varnokt.wasm).');
  });
  // A frame still being written holds the page's load; made once the
  // program's files are asked for, which it would only delay.
  hold = document.createElement('iframe');
  hold.hidden = true;
  document.body.appendChild(hold);
  hold.contentDocument.open();

  if ((location.protocol === 'http:' || location.protocol === 'https:') && 'serviceWorker' in navigator)
    addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();
