// The window's menu bar, at the keyboard as on the desktop: each caption with its access key
// underlined; Alt with the menu's key opens the menu at its first item; the arrow keys, Home and
// End go through the items, Enter or Space runs one, and so does an item's own key; Escape or
// Tab shuts the menu and gives the focus back to where it was before. A screen reader hears a
// menu bar, a menu and its items, named without their keys, the keys as their shortcuts.
"use strict";

// "終了(&X)": the caption shown without "&", where its key stands in that text, the key, and
// the name a screen reader says, in which a key in brackets at the end is left out ("終了").
function accessKeyOf(caption) {
  const at = caption.indexOf("&");
  if (at < 0 || at + 1 >= caption.length) return {text: caption, at: -1, key: "", name: caption};
  const text = caption.slice(0, at) + caption.slice(at + 1);
  const bracketed = at > 0 && caption[at - 1] === "(" && caption.slice(at + 2) === ")";
  return {text, at, key: caption[at + 1].toUpperCase(),
          name: bracketed ? caption.slice(0, at - 1).trim() : text};
}

// Whether a key press is the letter: by the character it types, or, where that is no Latin
// letter (a Cyrillic layout, Option on a Mac), by the key's place on the keyboard.
function isKeyOf(event, letter) {
  if (/^[a-z]$/i.test(event.key)) return event.key.toUpperCase() === letter;
  return event.code === "Key" + letter;
}

// Alt with the letter. Elsewhere AltGr comes as Ctrl+Alt and types a character of its own: not
// that; on a Mac, Control+Option is how browsers there give the access keys of a page.
const onMac = /^Mac/.test(navigator.platform);
function isAltWith(event, letter) {
  return event.altKey && (!event.ctrlKey || onMac) && !event.metaKey && isKeyOf(event, letter);
}

// The caption into the element, its access key underlined as the desktop draws it.
function showCaption(element, caption) {
  if (caption.at < 0) {
    element.textContent = caption.text;
    return;
  }
  const key = document.createElement("u");
  key.textContent = caption.text[caption.at];
  element.replaceChildren(caption.text.slice(0, caption.at), key,
                          caption.text.slice(caption.at + 1));
}

// The bar's one menu from the layout's {caption, items: [{name, caption}]}. choose(name) runs an
// item; mayOpen() says whether the window takes keys and clicks now (no modal window over it).
function buildMenuBar(bar, layout, {choose, mayOpen}) {
  const top = accessKeyOf(layout.caption);
  const opener = document.createElement("button");
  opener.type = "button";
  opener.id = "menu-opener";
  showCaption(opener, top);
  opener.setAttribute("role", "menuitem");
  opener.setAttribute("aria-label", top.name);
  opener.setAttribute("aria-keyshortcuts", "Alt+" + top.key);
  opener.setAttribute("aria-haspopup", "menu");
  opener.setAttribute("aria-expanded", "false");
  opener.setAttribute("aria-controls", "menu");
  const menu = document.createElement("div");
  menu.id = "menu";
  menu.setAttribute("role", "menu");
  menu.setAttribute("aria-labelledby", opener.id);
  menu.hidden = true;

  const items = layout.items.map((item, i) => {
    if (i > 0) menu.append(document.createElement("hr"));  // a separator line to a reader
    const caption = accessKeyOf(item.caption);
    const entry = document.createElement("button");
    entry.type = "button";
    entry.setAttribute("role", "menuitem");
    entry.tabIndex = -1;
    showCaption(entry, caption);
    if (caption.name !== caption.text) entry.setAttribute("aria-label", caption.name);
    if (caption.key) entry.setAttribute("aria-keyshortcuts", caption.key);
    entry.dataset.key = caption.key;
    entry.addEventListener("click", () => {
      shut(true);
      choose(item.name);
    });
    // The item under the pointer is the chosen one, as on the desktop: one highlight, not two.
    entry.addEventListener("pointermove", () => {
      if (document.activeElement !== entry) entry.focus();
    });
    menu.append(entry);
    return entry;
  });

  let focusBefore = null;  // where the focus was when the menu opened
  const isOpen = () => !menu.hidden;
  function open(index) {
    if (!isOpen()) {
      const active = document.activeElement;
      focusBefore = active && active !== document.body ? active : opener;
      menu.hidden = false;
      opener.setAttribute("aria-expanded", "true");
    }
    items[index].focus();
  }
  // back: the focus goes back to where it was; otherwise it has gone somewhere of its own.
  function shut(back) {
    if (!isOpen()) return;
    menu.hidden = true;
    opener.setAttribute("aria-expanded", "false");
    const to = focusBefore;
    focusBefore = null;
    if (back && to && to.isConnected) to.focus();
  }

  // A press of the pointer on the opener leaves the focus where it is, as a desktop menu bar
  // does, so that shutting the menu gives it back there.
  opener.addEventListener("mousedown", (event) => event.preventDefault());
  opener.addEventListener("click", () => {
    if (isOpen()) {
      shut(true);
    } else if (mayOpen()) {
      open(0);
    }
  });
  opener.addEventListener("keydown", (event) => {
    if ((event.key === "ArrowDown" || event.key === "ArrowUp") && mayOpen()) {
      event.preventDefault();
      open(event.key === "ArrowDown" ? 0 : items.length - 1);
    }
  });

  menu.addEventListener("keydown", (event) => {
    const at = items.indexOf(document.activeElement);
    const last = items.length - 1;
    let to;
    switch (event.key) {
      case "ArrowDown": to = at < last ? at + 1 : 0; break;
      case "ArrowUp": to = at > 0 ? at - 1 : last; break;
      case "Home": case "PageUp": to = 0; break;
      case "End": case "PageDown": to = last; break;
      case "ArrowLeft": case "ArrowRight": to = Math.max(at, 0); break;  // the bar's one menu
      case "Escape": case "Tab":
        event.preventDefault();
        shut(true);
        return;
      default: {
        // An item's key, alone, with Shift or with Alt; Alt with the menu's key reaches the
        // page's own handler below.
        if (event.ctrlKey || event.metaKey) return;
        const item = items.find((e) => e.dataset.key && isKeyOf(event, e.dataset.key));
        if (item) {
          event.preventDefault();
          item.click();
        }
        return;
      }
    }
    event.preventDefault();
    items[to].focus();
  });
  // The menu shuts when the focus leaves it: to another control, which keeps it, or out of the
  // page (another tab, another program), after which it comes back to where it was before.
  menu.addEventListener("focusout", (event) => {
    if (!bar.contains(event.relatedTarget)) shut(event.relatedTarget === null);
  });
  document.addEventListener("pointerdown", (event) => {
    if (!bar.contains(event.target)) shut(true);
  });
  // Alt with the menu's key belongs to the page, not to the browser's own menu, even while a
  // modal window holds the page.
  document.addEventListener("keydown", (event) => {
    if (!isAltWith(event, top.key)) return;
    event.preventDefault();
    if (mayOpen()) open(0);
  });

  bar.append(opener, menu);
}
