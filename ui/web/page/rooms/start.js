// The page starting: the module loaded once the page has been painted, and
// each room started on it.

// The module is loaded once the page has been painted: its script is most
// of what the page loads, and the calculator shows meanwhile.
function loadModule() {
    return new Promise((loaded, failed) => {
        requestAnimationFrame(() => setTimeout(() => {
            const script = document.createElement('script');
            script.src = 'humidity.js';
            script.onload = () => loaded(createHumidity({wasmBinary: moduleBytes()}));
            script.onerror = failed;
            document.head.append(script);
        }));
    });
}

(function start() {
    const ready = loadModule();
    let separator = '.';
    const spoken = [];
    function speak() {
        speakReaderLanguage();
        separator = readSeparator();
        byId('browser-separator').textContent = said.browserSeparator(separator);
        showDefaults(separator);
        if (!byId('columns').hidden)
            showColumns(logged.names, true);
        spoken.forEach((again) => again());
    }
    speak();
    window.addEventListener('languagechange', speak);
    // The reading a link carries, or the last visit's, before anything
    // reads the fields.
    takeReading();
    spoken.push(startCalculator(ready, () => separator), startPanel(ready, () => separator), startSharing());
    startFileSection(ready, () => separator);
    ready.then(() => {
        performance.mark('humidity-interactive');
        document.documentElement.dataset.ready = 'true';
    });
    if ('serviceWorker' in navigator && location.protocol.startsWith('http'))
        navigator.serviceWorker.register('sw.js');
})();
