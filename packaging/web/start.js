// SPDX-License-Identifier: GPL-3.0-or-later
// Starts Vantrello in its page: checks that the browser has WebAssembly and
// WebGL, loads the program with a progress bar, and shows the end page
// after "Ende". The program reaches the page through window.vantrelloSeite:
// ansage(text) for the screen reader's live region, beendet() at its end.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);

  function zeige(id) {
    for (const teil of ['laden', 'fehler', 'ende', 'leinwand'])
      $(teil).hidden = teil !== id;
  }

  function fehler(text) {
    $('fehlertext').textContent = text;
    zeige('fehler');
  }

  function hatWebGL() {
    try {
      const probe = document.createElement('canvas');
      return !!(probe.getContext('webgl2') || probe.getContext('webgl'));
    } catch (e) {
      return false;
    }
  }

  // "Ende" chosen by its key ends the program inside that key's handler,
  // before the program could tell the browser the key was its own; the
  // browser would open its own menu over the end page.
  let endeImLaufendenEreignis = false;
  document.addEventListener('keydown', (e) => {
    if (endeImLaufendenEreignis)
      e.preventDefault();
  });

  let letzteAnsage = '';
  window.vantrelloSeite = {
    ansage(text) {
      // The same text twice in a row is read twice: the region changes.
      const region = $('ansage');
      region.textContent = text === letzteAnsage ? text + '\u00a0' : text;
      letzteAnsage = region.textContent;
    },
    beendet() {
      zeige('ende');
      $('neustart').focus();
      endeImLaufendenEreignis = true;
      setTimeout(() => { endeImLaufendenEreignis = false; });
    },
  };
  $('neustart').addEventListener('click', () => location.reload());

  // The .wasm with its progress; a page opened from disk has it inside the
  // program's script (no file can be fetched there).
  async function ladeWasm() {
    const antwort = await fetch('vantrello.wasm');
    if (!antwort.ok)
      throw new Error('vantrello.wasm: ' + antwort.status);
    const gesamt = Number(antwort.headers.get('Content-Length')) || 0;
    if (!antwort.body || !gesamt)
      return new Uint8Array(await antwort.arrayBuffer());
    const leser = antwort.body.getReader();
    const teile = [];
    let geladen = 0;
    for (;;) {
      const { done, value } = await leser.read();
      if (done)
        break;
      teile.push(value);
      geladen += value.length;
      $('fortschritt').value = Math.min(100, Math.round((100 * geladen) / gesamt));
    }
    const alles = new Uint8Array(geladen);
    let an = 0;
    for (const teil of teile) {
      alles.set(teil, an);
      an += teil.length;
    }
    return alles;
  }

  async function starte() {
    if (typeof WebAssembly !== 'object') {
      fehler('Dieser Browser kann Vantrello nicht ausführen: Ihm fehlt WebAssembly. ' +
             'Bitte verwenden Sie einen aktuellen Browser, zum Beispiel Chromium, Firefox, Edge oder Safari.');
      return;
    }
    if (!hatWebGL()) {
      fehler('Dieser Browser kann Vantrello nicht anzeigen: Ihm fehlt WebGL, oder es ist ausgeschaltet. ' +
             'Bitte schalten Sie WebGL (die Hardwarebeschleunigung) ein oder verwenden Sie einen anderen Browser.');
      return;
    }
    if (typeof createQtAppInstance !== 'function') {
      fehler('Vantrello konnte nicht geladen werden: Die Datei vantrello.js fehlt.');
      return;
    }
    const leinwand = $('leinwand');
    const einstellungen = {
      qtContainerElements: [leinwand],
      arguments: [],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      setStatus: () => {},
      onAbort: (was) => fehler('Vantrello ist mit einem Fehler stehen geblieben: ' + was),
    };
    try {
      if (!window.vantrelloEineDatei)
        einstellungen.wasmBinary = await ladeWasm();
      $('fortschritt').removeAttribute('value');
      $('status').textContent = 'Vantrello wird gestartet …';
      zeige('leinwand');
      await createQtAppInstance(einstellungen);
      leinwand.focus();
    } catch (e) {
      fehler('Vantrello konnte nicht geladen werden: ' + (e && e.message ? e.message : e));
    }
  }

  starte();
})();
