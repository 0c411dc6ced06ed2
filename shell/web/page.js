// The page is the window system: it draws the controls the program creates,
// holds the browser's deliveries until the program asks for the next one,
// shows the box and keeps the log a screen reader hears. What it and the
// program ask of each other is CONTRACT (shell/web/contract.json): each
// call's parameters come in its order, and every element id is its.
'use strict';
(function () {
  const C = CONTRACT;
  const D = C.deliveries, S = C.subs, K = C.kinds;
  const $ = (name) => document.getElementById(C.elements[name]);
  const win = $('window'), stage = $('stage'), log = $('log');
  const about = $('about');
  const box = $('box'), boxTitle = $('box_title'), boxText = $('box_text'), boxOk = $('box_ok');

  function fail(sentence) {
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
  // How long a reader takes to have a log entry: Orca presents a live
  // region's change a tenth of a second after it, the browser's own
  // delivery of it on top, and a busy machine more (Firefox under load read
  // the box's OK alone at 400 ms). Enter and Escape close the box before it.
  const LOG_HEARD = 1000;
  let lastHeard = -Infinity;  // when the newest heard entry was written
  let boxTurn = 0;

  function deliver(other, control, sub) {
    if (muted)
      return;
    const code = other + (control || 0) * C.delivery_code.control_factor + (sub || 0) * C.delivery_code.sub_factor;
    // The browser's own coalescing of moves, carried on while the program is
    // busy; a repaint merges with one still pending, as the queue merges.
    if ((other === D.pointer_move || other === D.repaint) && pending.length > head &&
        pending[pending.length - 1] === code)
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
  const labels = [];  // each with the place the program gave it
  let journal = null, journalBox = null;  // its element, and the journal (journal.js)
  let entries = 0;

  function focusable(c) {
    return !c.hidden && !c.disabled && (c.localName === 'button' || c === journal);
  }

  // A caption that does not fit is drawn smaller, whole. Fitted together
  // before the next frame: every caption's font reset, then one reading of
  // the layout for all of them, and again only for those still too wide, so
  // the program's first run of calls lays the page out a few times, not
  // once per control.
  // The window's placing waits for the same moment: the program's calls
  // that open it and fill it are laid out once, together.
  const unfitted = new Set();
  let settling = false, rescaling = false;
  function settle() {
    settling = false;
    if (rescaling) {
      rescaling = false;
      scale();  // which fits every caption
    } else {
      fitCaptions();
    }
  }
  function settleSoon() {
    if (!settling) {
      settling = true;
      queueMicrotask(settle);
    }
  }
  function fitCaption(c) {
    unfitted.add(c);
    settleSoon();
  }
  function rescale() {
    rescaling = true;
    settleSoon();
  }
  function fitCaptions() {
    let todo = [...unfitted].filter((c) => c !== journal && !c.hidden && c.isConnected);
    unfitted.clear();
    for (const c of todo)
      c.style.fontSize = '';
    const sizes = new Map(todo.map((c) => [c, parseFloat(getComputedStyle(c).fontSize)]));
    while ((todo = todo.filter((c) => sizes.get(c) > 6 && c.scrollWidth > c.clientWidth)).length) {
      const next = todo.map((c) => Math.max(6, Math.floor(sizes.get(c) * c.clientWidth / c.scrollWidth * 10) / 10 - 0.1));
      todo.forEach((c, i) => {
        sizes.set(c, next[i]);
        c.style.fontSize = next[i] + 'px';
      });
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

  // Once the page has drawn what the program changed, the window system's
  // repaint is delivered, as the desktop's toolkit delivers its paint: the
  // rules then go on without further input (a death's box, the virus). A call
  // that leaves the page as it was is no change, so an idle page stays idle.
  let repaintDue = false;
  function changed() {
    if (repaintDue)
      return;
    repaintDue = true;
    requestAnimationFrame(() => setTimeout(() => {
      repaintDue = false;
      deliver(D.repaint);
    }));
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
    open_window: mutedCall(function (title, width, height) {
      $('title').lastChild.textContent = title;
      stage.style.width = width + 'px';
      stage.style.height = height + 'px';
      win.hidden = false;
      about.hidden = false;
      $('loading').hidden = true;
      rescale();
      changed();
    }),
    create_control: mutedCall(function (id, kind, name, x, y, width, height, caption) {
      let c;
      if (kind === K.button) {
        c = document.createElement('button');
        c.type = 'button';
        c.textContent = caption;
        // A label under a button keeps its text clear of it.
        for (const l of labels) {
          if (l.x < x + width && x < l.x + l.width && l.y < y + height && y < l.y + l.height) {
            l.c.style.paddingRight = (l.x + l.width - x + C.facts.hint_gap) + 'px';
            fitCaption(l.c);
          }
        }
      } else if (kind === K.label) {
        c = document.createElement('div');
        c.className = 'label';
        c.textContent = caption;
        labels.push({ c, x, y, width, height });
      } else {
        journalBox = makeJournal({
          name: C.facts.journal_name,
          onFocus: () => deliver(0, id, S.focus_in),
          onBlur: () => deliver(0, id, S.focus_out),
          onInput: () => deliver(0, id, S.typing),
        });
        c = journal = journalBox.element;
        $('copy').parentNode.appendChild(journalBox.writer);  // the page's, outside the window
      }
      c.id = name;
      c.dataset.id = id;
      c.style.cssText = `left: ${x}px; top: ${y}px; width: ${width}px; height: ${height}px`;
      stage.appendChild(c);
      controls.push(c);
      byId.set(id, c);
      fitCaption(c);
      changed();
    }),
    set_caption: mutedCall(function (id, text) {
      const c = byId.get(id);
      if (c && c !== journal && c.textContent !== text) {
        c.textContent = text;
        fitCaption(c);
        changed();
      }
    }),
    set_hidden: mutedCall(function (id, hidden) {
      const c = byId.get(id);
      if (!c || c.hidden === !!hidden)
        return;
      if (hidden && document.activeElement === c)
        c.blur();  // no control has the focus then
      c.hidden = !!hidden;
      fitCaption(c);
      changed();
    }),
    set_disabled: mutedCall(function (id, disabled) {
      const c = byId.get(id);
      if (!c || c === journal || c.disabled === !!disabled)
        return;
      if (disabled && document.activeElement === c)
        c.blur();
      c.disabled = !!disabled;
      changed();
    }),
    insert_top_line: mutedCall(function (id, text) {
      const c = byId.get(id);
      if (c && c === journal) {
        journalBox.insertTop(text);
        changed();
      }
    }),
    // Resolves once the player has dismissed the box, the focus back on the
    // control that had it. Not muted: the journal's focus going to the box
    // and back is the journal's event.
    open_box: function (title, text) {
      const had = document.activeElement;
      boxTitle.textContent = title;
      boxText.textContent = text;
      boxOpen = true;
      okPressed = false;
      return new Promise((resolve) => {
        box.addEventListener('close', () => {
          boxOpen = false;
          clearTimeout(boxTurn);
          win.inert = false;
          if (controls.includes(had) && focusable(had))
            had.focus();
          resolve();
        }, { once: true });
        // Modal by making the window inert, not by showModal(): Firefox
        // presents a modal dialog as a window of its own, and Orca then
        // reads its OK without its text.
        win.inert = true;
        // Opened without show(), which would focus OK at once: a reader
        // reads the box, its title and text, as the focus enters it, and
        // the line written just before it (the lethal press's) reaches the
        // reader through the log a moment later. OK takes the focus once
        // that line has been handed on, so the line is heard first, and the
        // box has long been whole in the reader's tree, which Firefox needs
        // for the box to be read with its OK.
        box.setAttribute('open', '');
        boxTurn = setTimeout(() => boxOk.focus(), Math.max(0, lastHeard + LOG_HEARD - performance.now()));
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
      if (head < pending.length)
        return Promise.resolve();
      return new Promise((resolve) => { wake = resolve; });
    },
    focused_control: function () {
      const a = document.activeElement;
      return (a && a.dataset && +a.dataset.id) || 0;
    },
    // One entry per announcement, as the narrator hands it: the journal's
    // lines, then what is said after them on a line of its own. Entries are
    // never hidden or replaced under a reader; the oldest go once there are
    // more than a reader could be behind by. An unheard entry (the first
    // game's header, which a reader reading the page as it opens hears in the
    // journal) is kept for the record, hidden.
    log_entry: function (unheard, lines, after) {
      const p = document.createElement('p');
      p.appendChild(document.createTextNode(lines));
      if (after) {
        const said = document.createElement('span');
        said.className = 'after';
        said.textContent = (lines ? '\n' : '') + after;
        p.appendChild(said);
      }
      p.dataset.n = ++entries;  // numbered, as the oldest go
      p.hidden = !!unheard;
      if (!unheard)
        lastHeard = performance.now();
      log.appendChild(p);
      while (log.childElementCount > 8)
        log.firstElementChild.remove();
    },
  };
  for (const name of Object.keys(C.page_calls)) {
    if (typeof page[name] !== 'function')
      throw new Error('the page lacks ' + name);
  }

  // A button's press, by mouse, touch or keyboard: one listener for all.
  stage.addEventListener('click', (e) => {
    const c = e.target.closest('button');
    if (c && byId.get(+c.dataset.id) === c)
      deliver(0, +c.dataset.id, S.click);
  });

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
      clearTimeout(boxTurn);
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

  // --- The layout. The window as the program drew it, scaled down to fit
  // beside or above the page's own lines; where that would draw it smaller
  // than FIT (a phone upright, a desktop zoomed past the window's height),
  // the same controls flow across the width instead: the window's columns
  // side by side as many as fit, each control under its heading in the
  // window's order, what spans columns (the hint, the journal) across the
  // whole width below, the journal taking the height left. Only the looks
  // change: the elements, their order and the Tab order stay the program's.
  const FIT = 0.9;
  const root = document.documentElement;

  // The window's columns, each top to bottom, and what lies across them.
  function columns() {
    const box = (c) => ['left', 'top', 'width', 'height'].map((k) => parseFloat(c.style[k]));
    const lefts = [...new Set(controls.map((c) => box(c)[0]))].sort((a, b) => a - b);
    const byLeft = new Map(lefts.map((x) => [x, []]));
    const across = [];
    for (const c of controls) {
      const [x, , w] = box(c);
      (lefts.some((l) => l > x && l < x + w) ? across : byLeft.get(x)).push(c);
    }
    const down = (a, b) => box(a)[1] - box(b)[1];
    for (const list of byLeft.values())
      list.sort(down);
    across.sort(down);
    const filler = across.reduce((a, c) => (!a || box(c)[3] > box(a)[3] ? c : a), null);
    return { columns: [...byLeft.values()].filter((l) => l.length), across, filler };
  }

  function flow() {
    const { columns: cols, across, filler } = columns();
    const em = parseFloat(getComputedStyle(stage).fontSize);
    // As many columns as leave each 10em, by a number that divides the
    // window's columns evenly.
    const room = stage.clientWidth - parseFloat(getComputedStyle(stage).paddingLeft) * 2;
    let n = 1;
    for (let k = 1; k <= cols.length; k++) {
      if (cols.length % k === 0 && room / k >= 10 * em)
        n = k;
    }
    stage.style.setProperty('--columns', n);
    // Columns with nothing shown take no place: the next move up.
    const shown = cols.map((l) => l.filter((c) => !c.hidden)).filter((l) => l.length);
    let row = 1;
    for (let band = 0; band < shown.length; band += n) {
      const part = shown.slice(band, band + n);
      part.forEach((list, i) => list.forEach((c, k) => { c.style.gridArea = `${row + k} / ${i + 1}`; }));
      row += Math.max(...part.map((l) => l.length));
    }
    for (const c of across)
      c.style.gridArea = `${row++} / 1 / auto / -1`;
    if (filler) {
      filler.classList.add('rest');
      const least = 6 * em;
      filler.style.setProperty('--rest', least + 'px');
      const used = win.offsetHeight + about.offsetHeight;
      filler.style.setProperty('--rest', Math.max(least, least + root.clientHeight - used) + 'px');
    }
  }

  function scale() {
    const vw = root.clientWidth, vh = root.clientHeight;
    root.classList.remove('flow');
    win.style.transform = '';
    Object.assign(about.style, { left: '', top: '', width: '' });
    const w = win.offsetWidth, h = win.offsetHeight;
    if (!w || !h)
      return;
    // The page's lines below the window, or beside it where that leaves
    // the window larger (a phone on its side). Each height of them read is
    // a layout of the page, so beside is measured only where it could win.
    const gap = 8, side = Math.min(180, vw / 4);
    let aboutWidth = Math.min(w, vw - 2 * gap);
    about.style.width = aboutWidth + 'px';
    let aboutHeight = about.offsetHeight;
    const below = Math.min(1, (vw - 2 * gap) / w, (vh - aboutHeight - 3 * gap) / h);
    let beside = Math.min(1, (vw - side - 3 * gap) / w, vh / h);
    if (beside > below) {
      about.style.width = side + 'px';
      aboutWidth = side;
      aboutHeight = about.offsetHeight;
      if (aboutHeight > vh - 2 * gap)
        beside = 0;
    }
    const s = Math.max(below, beside);
    root.classList.toggle('flow', s < FIT);
    for (const c of controls)
      unfitted.add(c);
    fitCaptions();  // the flow's heights below are the fitted captions'
    if (s < FIT) {
      Object.assign(about.style, { width: '' });
      flow();
      return;
    }
    if (below >= beside) {
      if (Math.min(w * s, vw - 2 * gap) !== aboutWidth) {
        aboutWidth = Math.min(w * s, vw - 2 * gap);
        about.style.width = aboutWidth + 'px';
        aboutHeight = about.offsetHeight;
      }
      const top = Math.max(0, (vh - h * s - aboutHeight - gap) / 2);
      const left = Math.max(0, (vw - w * s) / 2);
      win.style.transform = `translate(${left}px, ${top}px) scale(${s})`;
      Object.assign(about.style, { left: left + 'px', top: top + h * s + gap + 'px' });
    } else {
      const left = Math.max(0, (vw - w * s - side - gap) / 2);
      const top = Math.max(0, (vh - h * s) / 2);
      win.style.transform = `translate(${left}px, ${top}px) scale(${s})`;
      Object.assign(about.style, { left: left + w * s + gap + 'px', top: Math.max(0, (vh - aboutHeight) / 2) + 'px' });
    }
  }
  // What the program shows and hides moves the flowed controls.
  new MutationObserver(() => {
    if (root.classList.contains('flow'))
      flow();
  }).observe(stage, { childList: true, subtree: true, attributes: true, attributeFilter: ['hidden'] });

  // --- Copying and sending the journal: the page's own, outside the window,
  // so no press of them reaches the game. Their message is theirs too, not
  // the game's log.
  // The journal's whole text, as Ctrl+A, Ctrl+C copies it.
  function journalText() {
    return journalBox ? journalBox.text() : '';
  }
  const copied = $('copied');
  function tell(sentence) {
    copied.textContent = '';
    // Emptied first so that the same sentence twice is said twice.
    setTimeout(() => { copied.textContent = sentence; }, 50);
  }
  async function copy() {
    const text = journalText();
    try {
      await navigator.clipboard.writeText(text);
    } catch (_) {
      // No asynchronous clipboard here (an older browser, a page over plain
      // http): the copy command, given the text without selecting anything.
      let done = false;
      const put = (e) => {
        e.clipboardData.setData('text/plain', text);
        e.preventDefault();
        done = true;
      };
      document.addEventListener('copy', put, true);
      try {
        document.execCommand('copy');
      } finally {
        document.removeEventListener('copy', put, true);
      }
      if (!done) {
        tell('Не удалось скопировать журнал: выделите его (Ctrl+A) и скопируйте (Ctrl+C).');
        return;
      }
    }
    tell('Журнал скопирован: вставьте его в письмо автору, адрес в журнале.');
  }
  const copyButton = $('copy'), shareButton = $('share');
  for (const b of [copyButton, shareButton])
    b.addEventListener('mousedown', (e) => e.preventDefault());  // the focus stays in the game
  copyButton.addEventListener('click', copy);
  if (typeof navigator.share === 'function' &&
      (typeof navigator.canShare !== 'function' || navigator.canShare({ text: 'x' }))) {
    shareButton.hidden = false;
    shareButton.addEventListener('click', () => {
      navigator.share({ title: document.title, text: journalText() })
        .then(() => tell('Журнал отправлен.'), () => {});  // dismissed: nothing to tell
    });
  }

  // --- The program. A reader reads the page once its load has completed,
  // so the load must come after the first game, with its header: what is
  // read is then the game, never the loading line, and the header needs no
  // telling of its own. The program's module comes as base64 in a script
  // (varnokt-wasm.js) beside its runtime (varnokt.js), both deferred, which
  // the load waits for; both have run by DOMContentLoaded, and the module is
  // compiled and run there at once, up to its first wait, while the load is
  // still held. Fetched as a binary, the module is compiled only in a task
  // after the load could have come, and the frame that held the load until
  // then cost a phone a quarter of the time to the header. From disk, where
  // the browser fetches nothing, the page starts the same way.
  function moduleBytes(text) {
    if (typeof Uint8Array.fromBase64 === 'function')
      return Uint8Array.fromBase64(text);
    const chars = atob(text);
    const bytes = new Uint8Array(chars.length);
    for (let i = 0; i < chars.length; i++)
      bytes[i] = chars.charCodeAt(i);
    return bytes;
  }

  function notLoaded(error) {
    console.error(error);
    if ($('failure').hidden)  // what the program said when it stopped stays
      fail(location.protocol === 'file:'
        ? 'Игру не удалось загрузить с диска: в папке игры нет её файлов (varnokt.js, varnokt-wasm.js).'
        : 'Игру не удалось загрузить: сервер не отдал её файлы (varnokt.js, varnokt-wasm.js).');
  }

  function start() {
    let module;
    try {
      if (typeof window.VARNOKT_WASM !== 'string' || typeof window[C.factory] !== 'function')
        throw new Error('varnokt.js or varnokt-wasm.js did not run');
      module = new WebAssembly.Module(moduleBytes(window.VARNOKT_WASM));
    } catch (error) {
      notLoaded(error);
      return;
    }
    window[C.factory]({
      [C.page_object]: page,
      // Instantiated at once, so that the program's start runs within this call.
      instantiateWasm: (imports, done) => {
        done(new WebAssembly.Instance(module, imports), module);
        return {};
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: () => fail('Игра остановилась из-за ошибки. Обновите страницу, чтобы начать заново.'),
    }).catch(notLoaded);
  }
  document.addEventListener('DOMContentLoaded', start, { once: true });

  if ((location.protocol === 'http:' || location.protocol === 'https:') && 'serviceWorker' in navigator)
    addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
})();
