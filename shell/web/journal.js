// The journal box of the page: the game's lines newest first, editable by
// the player, whose cost per line does not grow with its length.
//
//   makeJournal({name, onFocus, onBlur, onInput}) -> {element, writer, insertTop(line), text(), focus()}
//
// element  the box (a multi-line text box named `name` to a reader); the
//          caller places it and gives it its id.
// writer   a toggle button «Писать в журнал», shown on touch screens only,
//          for the caller to place outside the game's window: there a tap
//          on the box (to read or scroll it) opens no on-screen keyboard
//          until the player presses it; it lasts until the box loses the
//          keyboard. A keyboard's typing goes in either way.
// insertTop(line)  the line and one line break before the first character,
//          as an ordinary edit of the box: what the player typed stays and
//          can still be undone.
// text()   the whole text exactly as Ctrl+A, Ctrl+C copies it.
// focus()  gives it the keyboard.
// element.value reads as text(), as a textarea's value does.
// onFocus, onBlur, onInput  the box got or lost the keyboard, the player
//          changed its text.
//
// The box is an editable element holding groups of at most GROUP blocks of
// at most CHUNK lines each. A group is laid out only while it is seen
// (content-visibility), and within it a line put at the top lays out its one
// block again, so the cost of a line does not grow with the journal. Only the
// groups are skipped when unseen, not the blocks: the browser visits every
// such element at each change of the selection. The text is the blocks'
// texts joined by line breaks: a block boundary is a line break the
// browser's editing already treats as one. The game's line is a new text
// node, so no node the browser's undo refers to ever changes under it.
// Edits too large for the browser's editing (a paste of many lines, typing
// over a selection of many groups) rebuild the groups they touch; they are
// undone by putting the old groups back, untouched.
'use strict';
const makeJournal = (function () {
  const CHUNK = 64;        // lines per block: what a change at the top lays out
  const GROUP = 32;        // blocks per group: what scrolling to a group lays out
  const LINE = 16;         // px, the line height (page.css), for the size of unseen groups
  const WIDE = 8;          // an edit over more groups than this is rebuilt

  // The text of the blocks under root between two points ([node, offset],
  // null for root's start or end), the walk begun at block `start` if
  // given, as the browser's copy renders it: each
  // block begins and ends a line, a line break at a block's very end makes
  // no line of its own, a <br> does unless it is the block's last node.
  // Nor does a text's last line break with nothing drawn after it up to the
  // end: the browser draws no empty line there (where the editing took the
  // <br> after it away), and the groups a rebuild reads up to their end meet
  // the next by a block boundary.
  function textBetween(root, from, to, start) {
    const out = [];
    let state = 0;  // 0 nothing yet, 1 within a line, 2 at a line's start
    let owed = false, on = !from, done = false;
    let trail = false;  // the last put is a text's, ending in a line break
    let inside = false;  // stopped within a text or between two nodes
    const lineEnd = () => { if (state === 1) { owed = true; state = 2; } };
    const put = (s) => {
      if (!s)
        return;
      if (owed) {
        out.push('\n');
        owed = false;
      }
      out.push(s);
      state = s.charCodeAt(s.length - 1) === 10 ? 2 : 1;
    };
    function walk(node, first, i) {
      for (let n = first; n && !done; n = n.nextSibling, i++) {
        if (from && !on && from[0] === node && from[1] === i)
          on = true;
        if (to && to[0] === node && to[1] === i) {
          done = inside = true;
          return;
        }
        if (n.nodeType === 3) {
          let s = n.data, a = 0, b = s.length;
          if (from && from[0] === n) {
            on = true;
            a = from[1];
          }
          if (to && to[0] === n) {
            b = to[1];
            done = inside = true;
          }
          if (on && a < b) {
            put(s.slice(a, b));
            trail = s.charCodeAt(b - 1) === 10;
          }
        } else if (n.nodeType === 1) {
          if (n.localName === 'br') {
            if (!on)
              continue;
            trail = false;
            let last = n;
            while (last !== root && !last.nextSibling && !isBlock(last.parentNode))
              last = last.parentNode;
            if (last.nextSibling || last.parentNode === root) {
              put('\n');
            } else {  // the block's own empty last line
              if (owed) {
                out.push('\n');
                owed = false;
              }
              state = 1;
            }
          } else if (isBlock(n)) {
            if (on)
              lineEnd();
            walk(n, n.firstChild, 0);
            if (on)
              lineEnd();
          } else {
            walk(n, n.firstChild, 0);
          }
        }
      }
      if (from && !on && from[0] === node)
        on = true;
      if (to && to[0] === node)
        done = true;
    }
    let i = 0;
    if (start)
      for (let n = root.firstChild; n && n !== start; n = n.nextSibling)
        i++;
    walk(root, start || root.firstChild, i);
    if (trail && !inside)
      out[out.length - 1] = out[out.length - 1].slice(0, -1);
    return out.join('');
  }
  const isBlock = (n) => n.localName === 'div' || n.localName === 'p';

  return function makeJournal({ name, onFocus, onBlur, onInput }) {
    const root = document.createElement('div');
    root.className = 'journal';
    try {
      root.contentEditable = 'plaintext-only';
    } catch (e) {
      root.contentEditable = 'true';
    }
    // In the Tab order as a text box is, so a keyboard reaches what it scrolls.
    root.tabIndex = 0;
    root.setAttribute('role', 'textbox');
    root.setAttribute('aria-multiline', 'true');
    root.setAttribute('aria-label', name);
    root.spellcheck = false;
    root.setAttribute('autocorrect', 'off');
    root.setAttribute('autocapitalize', 'off');
    root.setAttribute('translate', 'no');

    // A block of lines.
    function block(text) {
      const d = document.createElement('div');
      d.appendChild(document.createTextNode(text));
      if (text.endsWith('\n') || !text)
        d.appendChild(document.createElement('br'));  // its empty last line shown
      d.lines = text.split('\n').length;
      return d;
    }
    // A group of blocks, its unseen height that of its lines. The marks
    // (lines, group) are ours: an element the browser's editing made has
    // none. Only an element of class g is skipped unseen (page.css): the
    // lines the browser's editing puts straight into the box, once the
    // player has emptied it, are each an element of their own.
    function sized(g) {
      g.style.containIntrinsicBlockSize = 'auto ' + g.lines * LINE + 'px';
    }
    function group(blocks) {
      const g = document.createElement('div');
      g.className = 'g';
      g.append(...blocks);
      g.group = true;
      g.lines = blocks.reduce((n, b) => n + b.lines, 0);
      sized(g);
      return g;
    }
    function groups(text) {
      const lines = text.split('\n'), made = [];
      for (let i = 0; i < lines.length; i += CHUNK * GROUP) {
        const blocks = [];
        for (let j = i; j < Math.min(lines.length, i + CHUNK * GROUP); j += CHUNK)
          blocks.push(block(lines.slice(j, Math.min(j + CHUNK, i + CHUNK * GROUP)).join('\n')));
        made.push(group(blocks));
      }
      return made;
    }
    root.appendChild(group([block('')]));  // empty: one empty line

    // The group of root holding a point.
    function blockOf(node) {
      while (node && node.parentNode !== root)
        node = node.parentNode;
      return node;
    }
    function pointBlock(p, end) {
      if (p[0] === root)
        return root.childNodes[end ? p[1] - 1 : p[1]] || (end ? root.lastChild : root.firstChild);
      return blockOf(p[0]) || root.firstChild;
    }

    // --- Undo of the rebuilt edits; the browser's own undo for the rest.
    // The browser's steps from before a rebuild name blocks that are no
    // longer in the box, so they do nothing; once the browser has no step
    // left to undo (or redo), ours is next.
    const rebuilt = [], undone = [];  // {gone, made}, newest last
    let waiting = null;

    function swap(out, into) {
      const before = out[out.length - 1].nextSibling;
      for (const b of out)
        b.remove();
      const f = document.createDocumentFragment();
      f.append(...into);
      root.insertBefore(f, before);
    }
    function history(redo) {
      const step = (redo ? undone : rebuilt).pop();
      if (!step)
        return;
      swap(redo ? step.gone : step.made, redo ? step.made : step.gone);
      (redo ? rebuilt : undone).push(step);
      onInput();
    }

    // Replaces what lies between two points with text, rebuilding the
    // groups from the first point's to the second's.
    function rebuild(from, to, text) {
      if (!root.firstChild)
        root.appendChild(group([block('')]));
      const first = pointBlock(from, false), last = pointBlock(to, true);
      const gone = [];
      for (let b = first; b; b = b.nextSibling) {
        gone.push(b);
        if (b === last)
          break;
      }
      const head = textBetween(root, [first, 0], from, first);
      const tail = textBetween(root, to, [last, last.childNodes.length], last);
      const made = groups(head + text + tail);
      swap(gone, made);
      whole(false);
      rebuilt.push({ gone, made });
      if (rebuilt.length > 100)
        rebuilt.shift();
      undone.length = 0;
      // The caret after what was put in.
      let at = head.length + text.length, b = made[0].firstChild;
      for (;;) {
        const next = b.nextSibling || (b.parentNode.nextSibling && b.parentNode.nextSibling.firstChild);
        if (!next || at <= b.firstChild.length)
          break;
        at -= b.firstChild.length + 1;
        b = next;
      }
      const caret = b.firstChild;
      getSelection().collapse(caret, Math.min(at, caret.length));
      reveal();
      onInput();
    }

    // The caret's line in view. Found by its block and its line in it: the
    // browser's own scrolling to the caret may go by the estimated heights
    // of blocks not yet laid out, and a caret after a block's last line
    // break has no box to measure.
    function reveal() {
      const s = getSelection();
      if (!s.focusNode || !root.contains(s.focusNode))
        return;
      let node = s.focusNode, offset = s.focusOffset;
      if (node === root) {  // between blocks: the start of the next, or the end
        node = root.childNodes[offset] || root.lastChild;
        offset = root.childNodes[offset] ? 0 : node.childNodes.length;
      }
      let b = node;  // its block, or its group if it lies between blocks
      while (b && b.parentNode !== root && b.parentNode.parentNode !== root)
        b = b.parentNode;
      if (!b || b.nodeType !== 1)
        return;
      const line = textBetween(b.parentNode, [b, 0], [node, offset], b).split('\n').length - 1;
      let y = line * LINE;  // a group may be its block's offset parent
      for (let e = b; e && e !== root; e = e.offsetParent)
        y += e.offsetTop;
      if (y < root.scrollTop || y + LINE > root.scrollTop + root.clientHeight)
        root.scrollTop = y + LINE - root.clientHeight / 2;
    }

    // The selection inside the box as two points, null if it is elsewhere.
    function selected() {
      const s = getSelection();
      if (!s.rangeCount)
        return null;
      const r = s.getRangeAt(0);
      if (!root.contains(r.startContainer) || !root.contains(r.endContainer))
        return null;
      return [[r.startContainer, r.startOffset], [r.endContainer, r.endOffset], r];
    }
    function wide(sel) {
      if (sel[0][0] === root || sel[1][0] === root)
        return true;
      const a = blockOf(sel[0][0]), b = blockOf(sel[1][0]);
      let n = 0;
      for (let x = a; x && x !== b; x = x.nextSibling)
        if (++n > WIDE)
          return true;
      return false;
    }
    const manyLines = (t) => t.length > 65536 || t.split('\n', CHUNK + 1).length > CHUNK;
    const plain = (t) => t.replace(/\r\n?/g, '\n');

    root.addEventListener('beforeinput', (e) => {
      if (e.inputType === 'historyUndo' || e.inputType === 'historyRedo') {
        if (rebuilt.length || undone.length) {
          const redo = e.inputType === 'historyRedo';
          waiting = redo;
          setTimeout(() => {
            if (waiting === redo)
              history(redo);
            waiting = null;
          });
        }
        return;
      }
      const sel = all ? [[root, 0], [root, root.childNodes.length], null] : selected();
      if (!sel)
        return;
      let text = null;
      if (e.inputType === 'insertFromPaste' || e.inputType === 'insertFromDrop' || e.inputType === 'insertReplacementText')
        text = plain(e.dataTransfer ? e.dataTransfer.getData('text/plain') : e.data || '');
      else if (e.inputType === 'insertText')
        text = e.data || '';
      else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph')
        text = '\n';
      else if (e.inputType.startsWith('delete') && (all || !sel[2].collapsed))
        text = '';
      if (text !== null && (all || manyLines(text) || wide(sel))) {
        e.preventDefault();
        rebuild(sel[0], sel[1], text);
      }
    });
    root.addEventListener('input', (e) => {
      if (e.inputType === 'historyUndo' || e.inputType === 'historyRedo')
        waiting = null;  // the browser had a step
      else
        undone.length = 0;
      tidy();
      onInput();
    });

    // The browser's editing puts lines of its own straight into the box
    // once the player has emptied a stretch of it, and splits blocks within
    // a group: each edit then costs the browser a pass over the box's or the
    // group's children. The stretch the caret is in is put back into groups
    // of about GROUP children, its nodes moved, not remade, so that what the
    // browser's undo refers to is still there.
    function tidy() {
      const s = getSelection();
      const u = s.focusNode && root.contains(s.focusNode) && s.focusNode !== root ? blockOf(s.focusNode) : null;
      if (!u)
        return;
      let run = [], where;
      if (!u.group) {
        let a = u, b = u;
        while (a.previousSibling && !a.previousSibling.group)
          a = a.previousSibling;
        while (b.nextSibling && !b.nextSibling.group)
          b = b.nextSibling;
        if (a === b && (u.nodeType !== 1 || !u.firstChild))
          return;  // a single line: not worth a group yet
        for (let n = a; ; n = n.nextSibling) {
          run.push(n);
          if (n === b)
            break;
        }
        where = b.nextSibling;
      } else if (u.childNodes.length > 2 * GROUP) {
        run = [...u.childNodes];
        where = u.nextSibling;
        u.remove();
      } else {
        return;
      }
      const marks = [s.anchorNode, s.anchorOffset, s.focusNode, s.focusOffset];
      const f = document.createDocumentFragment();
      for (let i = 0; i < run.length; i += GROUP) {
        const part = run.slice(i, i + GROUP), g = group([]);
        g.append(...part);
        g.lines = part.reduce((n, c) => n + (c.lines || 1), 0);
        sized(g);
        f.appendChild(g);
      }
      root.insertBefore(f, where);
      if (marks[0] !== root && marks[2] !== root && marks[0].isConnected && marks[2].isConnected)
        s.setBaseAndExtent(...marks);
    }

    // Copied as the text reads: the browser's own copy would lay out every
    // block of a large selection first.
    function copy(e, cut) {
      const sel = all ? [[root, 0], [root, root.childNodes.length], null] : selected();
      if (!sel || !all && sel[2].collapsed)
        return;
      e.preventDefault();
      e.clipboardData.setData('text/plain', textBetween(root, sel[0], sel[1]));
      if (cut)
        rebuild(sel[0], sel[1], '');
    }
    root.addEventListener('copy', (e) => copy(e, false));
    root.addEventListener('cut', (e) => copy(e, true));
    // Ctrl+A marks the whole text as selected, and the browser's selection
    // is left where it is: spread over every block it would have them all
    // laid out. What acts on a selection then acts on the whole text; any
    // other key, a press or a new line ends it.
    let all = false;
    function whole(on) {
      all = on;
      root.classList.toggle('all', on);
    }
    root.addEventListener('keydown', (e) => {
      if ((e.ctrlKey || e.metaKey) && !e.altKey && !e.shiftKey && (e.key === 'a' || e.key === 'A')) {
        e.preventDefault();
        whole(true);
      } else if (all && !/^(Control|Shift|Alt|Meta)$/.test(e.key) && !((e.ctrlKey || e.metaKey) && /^[cxvCXV]$/.test(e.key))) {
        if (e.key.length > 1 && !/^(Backspace|Delete|Enter|Tab)$/.test(e.key))
          whole(false);
      }
    });
    root.addEventListener('pointerdown', () => whole(false));
    // Ctrl+Home and Ctrl+End by the blocks: the browser's own would stop
    // at the edge of the last block not yet laid out.
    root.addEventListener('keydown', (e) => {
      if ((e.key === 'Home' || e.key === 'End') && (e.ctrlKey || e.metaKey) && !e.shiftKey && !e.altKey) {
        e.preventDefault();
        // The first or last node with text, past elements the editing emptied.
        const home = e.key === 'Home';
        const edge = (n) => {
          let c = home ? n.firstChild : n.lastChild;
          while (c && c.nodeType === 1 && !c.firstChild && c.localName !== 'br')
            c = home ? c.nextSibling : c.previousSibling;
          return c;
        };
        let b = edge(root);
        for (let c; b && b.nodeType === 1 && (c = edge(b)) && c.localName !== 'br'; )
          b = c;
        // At the end, before a text's last line break: nothing is drawn after it.
        if (b)
          getSelection().collapse(b, home ? 0 : b.nodeType === 3 ? b.length - (b.data.endsWith('\n') ? 1 : 0)
            : b.childNodes.length - (b.lastChild ? 1 : 0));
        reveal();
      } else if (/^(Arrow|Page|Home|End)/.test(e.key)) {
        requestAnimationFrame(reveal);
      }
    });
    root.addEventListener('focus', () => onFocus());
    root.addEventListener('blur', () => {
      writing(false);
      onBlur();
    });

    // A tap is most often to read or to scroll: the on-screen keyboard over
    // half the journal would hide what the player came to read. A toggle of
    // its own rather than a double tap, which phones take for zoom or for
    // selecting a word, and which a reader would never tell of.
    const touch = typeof matchMedia === 'function' && matchMedia('(any-pointer: coarse)').matches;
    const writer = document.createElement('button');
    writer.type = 'button';
    writer.className = 'journal-writer';
    writer.textContent = 'Писать в журнал';
    writer.hidden = !touch;
    function writing(on) {
      if (touch)
        root.inputMode = on ? 'text' : 'none';
      writer.setAttribute('aria-pressed', on ? 'true' : 'false');
    }
    writing(false);
    writer.addEventListener('mousedown', (e) => e.preventDefault());  // the focus stays where it is
    writer.addEventListener('click', () => {
      const on = writer.getAttribute('aria-pressed') !== 'true';
      writing(on);
      if (on)
        root.focus();
    });

    const text = () => textBetween(root, null, null);
    Object.defineProperty(root, 'value', { get: text });
    return {
      element: root,
      writer,
      insertTop(line) {
        whole(false);
        // An empty block or group left by editing is no line: the new line
        // is the top.
        for (let g; (g = root.firstChild) && g.nodeType === 1; ) {
          if (!g.firstChild)
            g.remove();
          else if (g.group && g.firstChild.nodeType === 1 && !g.firstChild.firstChild)
            g.firstChild.remove();
          else
            break;
        }
        if (!root.firstChild)
          root.appendChild(group([block('')]));
        const g = root.firstChild, had = document.activeElement === root;
        const top = g.group ? g.firstChild : null;
        let node;
        if (top && top.nodeType === 1 && top.lines < CHUNK) {
          node = document.createTextNode(line + '\n');
          top.insertBefore(node, top.firstChild);
          top.lines++;
          g.lines++;
          sized(g);
        } else {
          const b = block(line);
          if (top && g.childNodes.length < GROUP) {
            g.insertBefore(b, top);
            g.lines++;
            sized(g);
          } else {
            root.insertBefore(group([b]), g);
          }
          node = b.firstChild;
        }
        if (had) {  // the caret just after the line break
          const b = node.parentNode, next = b.nextSibling || b.parentNode.nextSibling;
          if (node.data.endsWith('\n') || !next)
            getSelection().collapse(node, node.length);
          else
            getSelection().collapse(next.firstChild && next.group ? next.firstChild : next, 0);
        }
      },
      text,
      focus: () => root.focus(),
    };
  };
})();
