#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

#include "EngineInternal.h"
#include "browser/V8BaseHandler.h"

namespace browser::detail {

namespace {

// The page side of the bridge. Calls made before the channel is up wait for it.
const char* kBootstrap = R"JS(
(function() {
  if (window.__vtNativeCall) return;
  var bridge = null, waiting = [], nextId = 1, queries = {}, calls = {};
  var pageFunctions = window.__vtPageFunctions || {};
  function whenReady(f) { if (bridge) f(); else waiting.push(f); }
  window.cefQuery = function(q) {
    q = q || {};
    var id = nextId++;
    queries[id] = { onSuccess: q.onSuccess, onFailure: q.onFailure };
    var request = q.request === undefined ? '' : String(q.request);
    var persistent = !!q.persistent;
    whenReady(function() { bridge.query(id, request, persistent); });
    return id;
  };
  window.cefQueryCancel = function(id) {
    if (!queries[id]) return;
    delete queries[id];
    whenReady(function() { bridge.cancel(id); });
  };
  window.__vtPageFunctions = pageFunctions;
  Object.defineProperty(window, '__vtNativeCall', { value: function(extension, name, args) {
    args = Array.prototype.slice.call(args);
    var local = pageFunctions[extension] && pageFunctions[extension][name];
    if (local) return local.apply(null, args);
    var id = nextId++;
    return new Promise(function(resolve, reject) {
      calls[id] = { resolve: resolve, reject: reject };
      whenReady(function() { bridge.callNative(id, extension, name, args); });
    });
  }});
  function connect(channel) {
    bridge = channel.objects.vtBridge;
    bridge.queryAnswer.connect(function(id, ok, code, text, done) {
      var q = queries[id];
      if (!q) return;
      if (done) delete queries[id];
      try {
        if (ok) { if (typeof q.onSuccess === 'function') q.onSuccess(text); }
        else if (typeof q.onFailure === 'function') q.onFailure(code, text);
      } catch (e) { console.error(e); }
    });
    bridge.nativeAnswer.connect(function(id, ok, value, error) {
      var c = calls[id];
      if (!c) return;
      delete calls[id];
      if (ok) c.resolve(value); else c.reject(new Error(error));
    });
    bridge.documentReady();
    var w = waiting; waiting = [];
    w.forEach(function(f) { f(); });
  }
  // The transport may appear a little after the document.
  var tries = 0;
  (function start() {
    if (window.qt && qt.webChannelTransport) new QWebChannel(qt.webChannelTransport, connect);
    else if (++tries < 500) setTimeout(start, 10);
  })();
})();
)JS";

QString JsText(const std::string& s) {
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{QString::fromStdString(s)})
                                 .toJson(QJsonDocument::Compact)
                                 .mid(1)
                                 .chopped(1));
}

QWebEngineScript MakeScript(const QString& name, const QString& source) {
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

// "native function Name(...);" declarations become functions that call the client.
QString ExtensionScript(const Extension& e) {
    static const QRegularExpression native(R"(native\s+function\s+([A-Za-z_$][\w$]*)\s*\([^)]*\)\s*;?)");
    const QString ext = JsText(e.name);
    QString source = QString::fromStdString(e.source);
    // The bridge script may run before or after this one; the stubs find it when they are called.
    QString prelude =
        "window.__vtPageFunctions = window.__vtPageFunctions || {};\n"
        "window.__vtPageFunctions[" +
        ext + "] = window.__vtPageFunctions[" + ext + "] || {};\n";
    auto it = native.globalMatch(source);
    while (it.hasNext()) {
        const QString fn = it.next().captured(1);
        const std::string local = e.handler->GetPageFunction(fn.toStdString());
        if (!local.empty())
            prelude += "window.__vtPageFunctions[" + ext + "][" + JsText(fn.toStdString()) + "] = (" +
                       QString::fromStdString(local) + ");\n";
    }
    source.replace(native, "function \\1(){return window.__vtNativeCall(" + ext + ",'\\1',arguments);}");
    return prelude + source;
}

}  // namespace

QList<QWebEngineScript> PageScripts() {
    QList<QWebEngineScript> scripts;
    QFile channel(":/qtwebchannel/qwebchannel.js");
    if (!channel.open(QIODevice::ReadOnly))
        return scripts;
    scripts << MakeScript("vt-bridge", QString::fromUtf8(channel.readAll()) + "\n" + kBootstrap);
    for (const Extension& e : Extensions())
        scripts << MakeScript(QString::fromStdString("vt-extension " + e.name), ExtensionScript(e));
    return scripts;
}

}  // namespace browser::detail
