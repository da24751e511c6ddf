// What a page gives away: text through the clipboard, and a file offered as a download.
var PageExport = (function () {
  'use strict';

  // Where the clipboard interface is missing or refuses (a page served over plain http from
  // another machine), the copy command of a selected, hidden text field.
  function copyByCommand(text) {
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.style.position = 'fixed';
    field.style.opacity = '0';
    document.body.append(field);
    field.select();
    let copied = false;
    try {
      copied = document.execCommand('copy');
    } catch (error) {
      copied = false;
    }
    field.remove();
    return copied;
  }

  // Resolves with whether the text reached the clipboard.
  async function copyText(text) {
    try {
      await navigator.clipboard.writeText(text);
      return true;
    } catch (error) {
      return copyByCommand(text);
    }
  }

  // Offers the file at href (a data: or blob: address) as a download named fileName.
  function offer(fileName, href) {
    const link = document.createElement('a');
    link.download = fileName;
    link.href = href;
    document.body.append(link);
    link.click();
    link.remove();
  }

  return { copyText, offer };
})();
