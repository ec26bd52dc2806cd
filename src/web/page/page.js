// The page around the program: it builds the windows' elements from the layout the program
// gives, hands every event to the program by the control's name, and shows the updates the
// program answers with, in their order. What an event does is the program's rule: nothing
// here decides it.
"use strict";

(async function () {
  const program = await createShotcalc();
  const layout = JSON.parse(program.layout());
  const windowElement = document.getElementById("window");
  const client = document.getElementById("client");
  const elements = new Map();  // the controls by their names in the layout
  const namesOf = new Map();   // and their names by the elements
  let lastPointerUp = -Infinity;

  const px = (value) => value + "px";
  const place = (element, c) => {
    element.style.left = px(c.left);
    element.style.top = px(c.top);
    element.style.width = px(c.width);
    element.style.height = px(c.height);
  };
  const fontOf = (element, c) => {
    if (c.points > 0) element.style.fontSize = c.points + "pt";
    if (c.bold) element.style.fontWeight = "bold";
    if (c.italic) element.style.fontStyle = "italic";
  };
  // A release of the mouse button or the finger just before a click: the click is a
  // release over the control, not a selection made with the keyboard.
  const byPointer = (event) => event.detail > 0 || performance.now() - lastPointerUp < 400;

  // The focus coming back to the control that had it, from the menu, a box or a window of the
  // page, or from another tab or program, is no new focus to the program: on the desktop a
  // control hears of its focus only when the focus moves between the window's controls. So the
  // wind box keeps what was typed into it.
  const gotFocusOf = new Map();  // the controls that hear of their focus, with their names
  let focusComingBack = null;    // the control that the focus left for none
  document.addEventListener("focusout", (event) => {
    if (client.contains(event.target) && !client.contains(event.relatedTarget)) {
      focusComingBack = event.target;
    }
  });
  document.addEventListener("focusin", (event) => {
    if (!client.contains(event.target)) return;
    const back = event.target === focusComingBack;
    focusComingBack = null;
    const name = gotFocusOf.get(event.target);
    if (name !== undefined && !back) run(program.focused(name));
  });

  // --- the updates the program answers with ---
  let applying = Promise.resolve();
  const run = (answer) => {
    const updates = JSON.parse(answer);
    applying = applying.then(() => applyAll(updates));
    return applying;
  };
  async function applyAll(updates, movesFocusOn = true) {
    const had = namesOf.get(document.activeElement);
    for (const u of updates) {
      const e = u.name !== undefined ? elements.get(u.name) : null;
      switch (u.op) {
        case "text": e.value = e.accepted = u.value; break;
        case "focus": e.focus(); break;
        case "select": e.checked = true; break;
        case "caption": e.textContent = u.value; break;
        case "color": e.style.color = u.value; break;
        case "visible": e.closest(".control").toggleAttribute("hidden", !u.value); break;
        case "enabled":
          if ("disabled" in e) e.disabled = !u.value;
          e.classList.toggle("disabled", !u.value);
          e.setAttribute("aria-disabled", String(!u.value));
          break;
        case "back": e.style.backgroundColor = u.value; break;
        case "hide": windowElement.classList.add("hidden"); break;
        case "show": windowElement.classList.remove("hidden"); break;
        case "message": await showMessage(u); break;
        case "characters": await showCharacters(); break;
        case "end":
          // A page opened by a script closes; any other starts again, as a program does.
          window.close();
          location.reload();
          return;
      }
    }
    // A control hidden or disabled with the focus in it leaves the focus to the page; the
    // program moves it on, as the desktop does, to the next control that can take it.
    const now = document.activeElement;
    if (movesFocusOn && had !== undefined && (now === elements.get(had) || now === document.body)) {
      await applyAll(JSON.parse(program.keepFocus(had)), false);
    }
  }

  // --- the message box: modal, one OK button ---
  const message = document.getElementById("message");
  function showMessage(u) {
    const back = document.activeElement;
    document.getElementById("message-title").textContent = u.title;
    document.getElementById("message-text").textContent = u.text.replaceAll("\r\n", "\n");
    message.querySelector(".icon").className = "icon " + u.icon;
    message.setAttribute("role", u.icon === "error" ? "alertdialog" : "dialog");
    return new Promise((resolve) => {
      message.addEventListener("close", () => {
        if (back && back.focus) back.focus();
        resolve();
      }, {once: true});
      message.showModal();
    });
  }

  // --- the character window ---
  const characters = document.getElementById("characters");
  const chrOptions = [];
  (function buildCharacters(c) {
    document.getElementById("characters-title").textContent = layout.appTitle;
    const area = characters.querySelector(".client");
    area.style.width = px(c.width);
    area.style.height = px(c.height);
    const frame = document.createElement("fieldset");
    frame.className = "control frame";
    frame.setAttribute("role", "radiogroup");
    frame.setAttribute("aria-label", c.frame.text);
    place(frame, c.frame);
    const caption = document.createElement("span");
    caption.className = "caption";
    caption.textContent = c.frame.text;
    caption.setAttribute("aria-hidden", "true");
    const edge = document.createElement("div");
    edge.className = "edge";
    edge.style.top = px((9 * 96) / 72 / 2);
    frame.append(edge, caption);
    const note = document.createElement("span");
    note.className = "control label";
    note.style.color = c.note.color;
    note.textContent = c.note.text;
    place(note, c.note);
    note.style.width = "auto";
    note.style.height = "auto";
    frame.append(note);
    c.rows.forEach((row, i) => {
      const hit = document.createElement("label");
      hit.className = "control hit";
      place(hit, row.option);
      const option = document.createElement("input");
      option.type = "radio";
      option.name = "op_ChrSel";
      option.checked = i === 0;
      option.setAttribute("aria-label", row.name);
      hit.append(option);
      const name = document.createElement("span");
      name.className = "control label";
      name.textContent = row.name;
      place(name, row.label);
      name.style.width = "auto";
      name.addEventListener("click", () => { option.checked = true; });
      frame.append(hit, name);
      chrOptions.push(option);
    });
    area.append(frame);
    const close = document.createElement("button");
    close.className = "control close";
    close.textContent = c.close.text;
    place(close, c.close);
    close.addEventListener("click", () => characters.close());
    area.append(close);
  })(layout.characters);
  // Escape closes it as the close button does, the choice applied.
  characters.addEventListener("cancel", (event) => {
    event.preventDefault();
    characters.close();
  });
  function showCharacters() {
    const back = document.activeElement;
    return new Promise((resolve) => {
      characters.addEventListener("close", () => {
        const chosen = chrOptions.findIndex((o) => o.checked);
        if (back && back.focus) back.focus();
        resolve(applyAll(JSON.parse(program.characterChosen(chosen))));
      }, {once: true});
      characters.showModal();
      (chrOptions.find((o) => o.checked) || chrOptions[0]).focus();
    });
  }

  // --- the menu bar ---
  buildMenuBar(document.getElementById("menubar"), layout.menu, {
    choose: (name) => run(program.clicked(name)),
    mayOpen: () => !characters.open && !message.open,
  });

  // --- the main window's controls ---
  document.title = layout.title;
  client.style.width = px(layout.width);
  client.style.height = px(layout.height);
  windowElement.style.width = px(layout.width);
  const containerOf = (c) => (c.in ? elements.get(c.in) : client);

  for (const c of layout.controls) {
    let outer;   // what stands at the control's place
    let inner;   // what the updates change
    switch (c.kind) {
      case "frame": {
        outer = inner = document.createElement("div");
        outer.className = "control frame";
        outer.setAttribute("role", "group");
        outer.setAttribute("aria-label", c.text);
        const caption = document.createElement("span");
        caption.className = "caption";
        caption.textContent = c.text;
        caption.setAttribute("aria-hidden", "true");
        fontOf(caption, c);
        if (c.color) caption.style.color = c.color;
        // The frame's line runs through the middle of its caption, which stands inside the
        // frame's place, as the desktop draws a frame.
        const edge = document.createElement("div");
        edge.className = "edge";
        edge.style.top = px(((c.points || 9) * 96) / 72 / 2);
        outer.append(edge, caption);
        break;
      }
      case "label": {
        const result = c.result;
        outer = inner = document.createElement(result ? "output" : "span");
        outer.className = "control label " + c.align + (c.autosize ? " autosize" : "");
        outer.textContent = c.text;
        if (result) outer.setAttribute("aria-label", c.speech);
        fontOf(outer, c);
        if (c.color) outer.style.color = c.color;
        outer.addEventListener("click", () => run(program.clicked(c.name)));
        break;
      }
      case "textbox": {
        outer = inner = document.createElement("input");
        outer.type = "text";
        outer.inputMode = "decimal";
        outer.autocomplete = "off";
        outer.spellcheck = false;
        outer.className = "control textbox";
        outer.setAttribute("aria-label", c.speech);
        fontOf(outer, c);
        if (c.color) outer.style.backgroundColor = c.color;
        const box = outer;
        outer.addEventListener("beforeinput", (event) => {
          if (!event.inputType.startsWith("insert") || event.data === null) return;
          const before = box.value;
          const start = box.selectionStart, end = box.selectionEnd;
          if (event.inputType === "insertText" && event.data.length === 1) {
            // One key: the keystroke rule sees the box's whole text before it.
            const code = program.filterKey(before, event.data.charCodeAt(0));
            if (code === event.data.charCodeAt(0)) return;
            event.preventDefault();
            if (code === 0) return;
            box.setRangeText(String.fromCharCode(code), start, end, "end");
            box.accepted = box.value;
            program.typed(c.name, box.value);
            return;
          }
          // A paste, a drop or a suggestion: only what leaves a number in the box.
          const after = before.slice(0, start) + event.data + before.slice(end);
          if (!program.accepts(after)) event.preventDefault();
        });
        // What no key brought in (an input method's composition, an autocorrection) is undone
        // when it leaves no number in the box.
        box.accepted = "";
        outer.addEventListener("input", () => {
          if (!program.accepts(box.value)) {
            box.value = box.accepted;
            return;
          }
          box.accepted = box.value;
          program.typed(c.name, box.value);
        });
        gotFocusOf.set(outer, c.name);
        break;
      }
      case "option": {
        outer = document.createElement("label");
        outer.className = "control hit";
        inner = document.createElement("input");
        inner.type = "radio";
        inner.name = c.group;
        inner.checked = c.selected;
        inner.setAttribute("aria-label", c.speech);
        outer.append(inner);
        const option = inner;
        gotFocusOf.set(inner, c.name);
        inner.addEventListener("click", (event) => {
          if (option.checked) program.chosen(c.name);
          run(byPointer(event) ? program.released(c.name) : program.arrowKey(c.name));
        });
        break;
      }
      case "checkbox": {
        outer = document.createElement("label");
        outer.className = "control check";
        inner = document.createElement("input");
        inner.type = "checkbox";
        const text = document.createElement("span");
        text.textContent = c.text;
        outer.append(inner, text);
        const box = inner;
        inner.addEventListener("click", () => {
          program.ticked(box.checked);
          run(program.released(c.name));
        });
        break;
      }
      case "button":
      case "hotspot": {
        outer = inner = document.createElement("button");
        outer.type = "button";
        outer.className = "control " + (c.kind === "button" ? "face" : "spot");
        outer.textContent = c.text.replaceAll("\r\n", "\n");
        outer.setAttribute("aria-label", c.speech);
        if (c.color) outer.style.backgroundColor = c.color;
        if (c.kind === "hotspot") outer.tabIndex = -1;
        outer.addEventListener("click", () => run(program.clicked(c.name)));
        break;
      }
      case "picture": {
        outer = inner = document.createElementNS("http://www.w3.org/2000/svg", "svg");
        outer.setAttribute("class", "control picture");
        outer.setAttribute("viewBox", `0 0 ${c.width} ${c.height}`);
        outer.setAttribute("aria-hidden", "true");  // its option carries the name
        const arrow = document.createElementNS("http://www.w3.org/2000/svg", "polygon");
        arrow.setAttribute("points", c.points);
        outer.append(arrow);
        outer.addEventListener("click", () => run(program.clicked(c.name)));
        break;
      }
      default:
        continue;
    }
    place(outer, c);
    if (c.kind === "label" && c.autosize) outer.style.width = "auto";
    if (c.tab > 0) inner.tabIndex = c.tab;
    if (c.hidden) outer.setAttribute("hidden", "");  // an SVG picture has no hidden property
    outer.dataset.control = c.name;  // what the tests find it by
    containerOf(c).append(outer);
    elements.set(c.name, inner);
    namesOf.set(inner, c.name);
  }

  // Alt with the letter opens the character window from anywhere, as the blank spot does.
  document.addEventListener("keydown", (event) => {
    if (isAltWith(event, layout.characterKey) && !characters.open && !message.open) {
      event.preventDefault();
      run(program.clicked("btn_option"));
    }
  });
  document.addEventListener("pointerup", () => { lastPointerUp = performance.now(); }, true);

  // The window as large as on the desktop; on a narrow screen, or a touch screen, as wide as
  // the screen, in the same proportions: the page's width without a scroll bar that stands
  // beside it, as it does in a desktop browser zoomed in far.
  const stage = document.getElementById("stage");
  const fit = () => {
    const width = windowElement.offsetWidth, height = windowElement.offsetHeight;
    const touch = matchMedia("(pointer: coarse)").matches;
    const room = document.documentElement.clientWidth;
    const scale = touch || room < width ? room / width : 1;
    windowElement.style.transform = scale === 1 ? "" : `scale(${scale})`;
    stage.style.height = px(height * scale);
  };
  addEventListener("resize", fit);
  fit();

  elements.get("txt_UpDown").focus();
  document.body.dataset.readyAt = String(performance.now());  // for the benchmark
  document.body.dataset.ready = "true";

  if ("serviceWorker" in navigator && location.protocol.startsWith("http")) {
    navigator.serviceWorker.register("service-worker.js");
  }
})();
