/*
 * Turns an XML skin, given as text or as a file name, into a tree of controls. Loading parses the
 * document into Node values, and building walks them recursively, making a control per element and
 * passing fonts, defaults, images and window settings to the paint manager. Because the parsed
 * tree stays in the builder, it can be built again without loading; a load must have succeeded
 * before the overload without XML gives anything. Parsed files are also shared between builders
 * through a process-wide cache, whose trees are const so that builders can read the same one.
 */
#include "dui/DialogBuilder.h"

#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <sys/stat.h>

#include "UIUtil.h"
#include "dui/ButtonUI.h"
#include "dui/ContainerUI.h"
#include "dui/HorizontalLayoutUI.h"
#include "dui/LabelUI.h"
#include "dui/OptionUI.h"
#include "dui/PaintManagerUI.h"
#include "dui/ProgressUI.h"
#include "dui/TabLayoutUI.h"
#include "dui/TileLayoutUI.h"
#include "dui/VerticalLayoutUI.h"

namespace DuiLib {

using namespace detail;

namespace {

// Changes ASCII letters only, so the result does not depend on the locale and the bytes of UTF-8
// characters pass through unchanged.
std::string Lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

// One XML element. Tags are matched through key and so without regard to case, while attribute
// names are kept and compared exactly as written. Text between elements is not stored.
struct Node {
    std::string tag;
    std::string key;  // the tag in lower case
    std::vector<std::pair<std::string, std::string>> attrs;
    std::vector<Node> children;

    // A missing attribute and an empty one both give an empty string; Has tells them apart.
    std::string Attr(const char* name) const {
        for (const auto& [n, v] : attrs)
            if (n == name)
                return v;
        return {};
    }
    bool Has(const char* name) const {
        for (const auto& a : attrs)
            if (a.first == name)
                return true;
        return false;
    }
};

// Builds the tree with a stack of pointers to the elements still open. The pointers stay valid
// although they point into vectors: an element is added to a children list only when the previous
// one in that list has been closed, so a list that reallocates has no open element in it. On
// failure root may hold part of the document.
bool ParseXml(const QByteArray& data, Node& root, std::string& error) {
    QXmlStreamReader xml(data);
    std::vector<Node*> stack;
    bool haveRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            Node n;
            n.tag = FromQ(xml.name().toString());
            n.key = Lower(n.tag);
            for (const auto& a : xml.attributes())
                n.attrs.emplace_back(FromQ(a.name().toString()), FromQ(a.value().toString()));
            if (stack.empty()) {
                if (haveRoot) {
                    error = "more than one root element";
                    return false;
                }
                // The stack points at the caller's root from here on, so root must stay where it
                // is until parsing ends.
                root = std::move(n);
                haveRoot = true;
                stack.push_back(&root);
            } else {
                stack.back()->children.push_back(std::move(n));
                stack.push_back(&stack.back()->children.back());
            }
        } else if (xml.isEndElement()) {
            if (!stack.empty())
                stack.pop_back();
        }
    }
    // The loop also ends when the reader meets malformed XML, so the error has to be tested after
    // it, before the tree is accepted.
    if (xml.hasError()) {
        error = "XML error at line " + std::to_string(xml.lineNumber()) + ": " + FromQ(xml.errorString());
        return false;
    }
    if (!haveRoot) {
        error = "no root element";
        return false;
    }
    return true;
}

using Factory = CDialogBuilder::ControlFactory;
// One table for the process, filled on first use. Keys must be in lower case, as lookups are made
// with Node::key or a lowered tag. There is no lock here, so registering a control must not
// overlap with a build on another thread.
std::map<std::string, Factory>& Factories() {
    static std::map<std::string, Factory> table = {
        {"control", []() -> CControlUI* { return new CControlUI; }},
        {"container", []() -> CControlUI* { return new CContainerUI; }},
        {"verticallayout", []() -> CControlUI* { return new CVerticalLayoutUI; }},
        {"horizontallayout", []() -> CControlUI* { return new CHorizontalLayoutUI; }},
        {"tilelayout", []() -> CControlUI* { return new CTileLayoutUI; }},
        {"tablayout", []() -> CControlUI* { return new CTabLayoutUI; }},
        {"label", []() -> CControlUI* { return new CLabelUI; }},
        {"text", []() -> CControlUI* { return new CTextUI; }},
        {"button", []() -> CControlUI* { return new CButtonUI; }},
        {"option", []() -> CControlUI* { return new COptionUI; }},
        {"checkbox", []() -> CControlUI* { return new CCheckBoxUI; }},
        {"progress", []() -> CControlUI* { return new CProgressUI; }},
        {"slider", []() -> CControlUI* { return new CSliderUI; }},
    };
    return table;
}

// The built-in control of a tag already in lower case, or null.
CControlUI* BuiltinControl(const std::string& key) {
    auto it = Factories().find(key);
    return it == Factories().end() ? nullptr : it->second();
}

// Keeps the slash, since callers join folder and name directly: "skins/main.xml" gives "skins/",
// and a bare "main.xml" gives an empty string.
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Finds a skin file: absolute, below the manager's skin folder, the resource path, the program.
std::string ResolveSkin(const std::string& name, CPaintManagerUI* manager, const std::string& base) {
    // An absolute name is checked as it stands and has no fallback. Other names are tried in each
    // folder in turn and the first existing file wins, with base, the folder of the including
    // skin, ahead of the rest. The parts are joined without a separator, so a folder must end in a
    // slash to match.
    std::string n = NormalizePath(name);
    if (!n.empty() && n[0] == '/')
        return QFileInfo::exists(ToQ(n)) ? n : std::string();
    std::vector<std::string> bases;
    if (!base.empty())
        bases.push_back(base);
    if (manager && !manager->GetSkinFolder().empty())
        bases.push_back(manager->GetSkinFolder());
    if (!CPaintManagerUI::GetResourcePath().empty())
        bases.push_back(CPaintManagerUI::GetResourcePath());
    bases.push_back(CPaintManagerUI::GetInstancePath());
    for (const auto& b : bases)
        if (QFileInfo::exists(ToQ(b + n)))
            return b + n;
    return {};
}

// Skin files as parsed, for the next build of the same file while it is unchanged (the same file
// of the same size and time of change): an item template is built once a row. A file is kept from
// its second build on, so that a window's skin, built once, is not held for the life of the process.
class ParsedSkins {
public:
    static ParsedSkins& Instance() {
        static ParsedSkins skins;
        return skins;
    }

    // Returns the cached tree if the stamp matches, otherwise reads and parses the file. For an
    // unchanged file, the first call records the stamp with a null root, the second parses again
    // and stores the tree, and the third returns it without reading. Parsing is done outside the
    // lock, so two threads may parse the same file at once; each gets a valid tree.
    std::shared_ptr<const Node> Load(const std::string& path, std::string& error) {
        struct stat st {};
        // The stamp is taken before reading. If the file changes in between, the entry carries the
        // older stamp and the next call parses again. When stat fails, the cache is neither read
        // nor written.
        const bool stamped = ::stat(path.c_str(), &st) == 0;
        const Stamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
        if (stamped) {
            std::lock_guard lock(m_lock);
            auto it = m_files.find(path);
            if (it != m_files.end() && it->second.stamp == stamp && it->second.root)
                return it->second.root;
        }
        QFile f(ToQ(path));
        if (!f.open(QIODevice::ReadOnly)) {
            error = "cannot read " + path;
            return nullptr;
        }
        auto root = std::make_shared<Node>();
        if (!ParseXml(f.readAll(), *root, error))
            return nullptr;
        if (stamped) {
            std::lock_guard lock(m_lock);
            auto [it, added] = m_files.try_emplace(path);
            // A changed file counts as new: its stamp is replaced and the old tree dropped from
            // the cache, so keeping it again takes another build. Builders that hold the old tree
            // keep it alive through their shared pointer.
            const bool seen = !added && it->second.stamp == stamp;
            it->second.stamp = stamp;
            it->second.root = seen ? root : nullptr;
        }
        return root;
    }

private:
    // Identity and state of a file. A file replaced by another of the same size differs by inode
    // or time, and nanoseconds separate two writes within one second where the file system records
    // them.
    struct Stamp {
        dev_t device;
        ino_t inode;
        off_t size;
        time_t seconds;
        long nanoseconds;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp{};
        std::shared_ptr<const Node> root;  // null: built once so far
    };
    std::mutex m_lock;
    std::unordered_map<std::string, Entry> m_files;
};

}  // namespace

// State of one builder. It is changed during a build, notably folder and depth, so a builder
// serves one build at a time.
struct CDialogBuilder::Impl {
    std::shared_ptr<const Node> root;
    bool loaded = false;
    // Compared by CreateCopy to decide whether root can be used again. It is set only after a
    // successful load, so it goes with root whenever loaded is true.
    std::string source;  // what root was loaded from
    std::string folder;  // folder of the loaded file, for Include and images
    std::string error;
    IDialogBuilderCallback* callback = nullptr;
    int depth = 0;
    // Saves the file check for an include met again. Load does not empty it, so this builder goes
    // on using the tree it first read for a path, even if the file changes later.
    std::map<std::string, std::shared_ptr<const Node>> included;  // included skins by path

    // Input whose first character after blanks is '<' is parsed as XML; anything else is taken as
    // a file name. Clearing loaded first means that after a failure nothing can be built from the
    // previous root.
    bool Load(const std::string& xml, CPaintManagerUI* manager) {
        loaded = false;
        error.clear();
        size_t first = xml.find_first_not_of(" \t\r\n");
        if (first != std::string::npos && xml[first] == '<') {
            auto parsed = std::make_shared<Node>();
            if (!ParseXml(QByteArray(xml.data(), int(xml.size())), *parsed, error))
                return false;
            root = std::move(parsed);
            // Text has no folder of its own, so its includes are looked for in the manager's and
            // program's folders.
            folder.clear();
        } else {
            std::string path = ResolveSkin(xml, manager, {});
            if (path.empty()) {
                error = "skin file not found: " + xml;
                return false;
            }
            root = ParsedSkins::Instance().Load(path, error);
            if (!root)
                return false;
            folder = FolderOf(path);
        }
        loaded = true;
        source = xml;
        return true;
    }

    // The table comes before the callback, so a callback cannot replace a registered tag. It
    // receives the tag as spelled in the skin, not in lower case.
    CControlUI* MakeControl(const Node& n) {
        if (CControlUI* c = BuiltinControl(n.key))
            return c;
        if (callback)
            return callback->CreateControl(n.tag);
        return nullptr;
    }

    // Names must match exactly, in lower case; other attributes of the window element are ignored.
    void ApplyWindow(const Node& n, CPaintManagerUI* manager) {
        for (const auto& [name, value] : n.attrs) {
            if (name == "size") {
                SIZE s = ParseSize(value);
                manager->SetInitSize(s.cx, s.cy);
            } else if (name == "sizebox") {
                manager->SetSizeBox(ParseRect(value));
            } else if (name == "caption") {
                manager->SetCaptionRect(ParseRect(value));
            } else if (name == "roundcorner") {
                SIZE s = ParseSize(value);
                manager->SetRoundCorner(s.cx, s.cy);
            } else if (name == "mininfo") {
                SIZE s = ParseSize(value);
                manager->SetMinInfo(s.cx, s.cy);
            } else if (name == "maxinfo") {
                SIZE s = ParseSize(value);
                manager->SetMaxInfo(s.cx, s.cy);
            } else if (name == "defaultfontcolor") {
                manager->SetDefaultFontColor(ParseColor(value));
            } else if (name == "disabledfontcolor") {
                manager->SetDefaultDisabledColor(ParseColor(value));
            } else if (name == "linkfontcolor") {
                manager->SetDefaultLinkFontColor(ParseColor(value));
            } else if (name == "linkhoverfontcolor") {
                manager->SetDefaultLinkHoverFontColor(ParseColor(value));
            } else if (name == "selectedcolor") {
                manager->SetDefaultSelectedBkColor(ParseColor(value));
            }
        }
    }

    // Builds the controls among nodes; returns the first one. Font, Default and Image entries set
    // up the manager on the way.
    CControlUI* Parse(std::span<const Node> nodes, CControlUI* parent, CPaintManagerUI* manager) {
        CControlUI* first = nullptr;
        // Null without a parent, or with a parent that is not a container. Controls made here are
        // then given the manager directly instead of being added.
        IContainerUI* container =
            parent ? static_cast<IContainerUI*>(parent->GetInterface("IContainer")) : nullptr;
        for (const Node& n : nodes) {
            const std::string& tag = n.key;
            // The tags handled from here to include are taken before MakeControl, so a control
            // registered under one of these names is not created by a skin.
            if (tag == "font") {
                if (manager) {
                    int id = ParseInt(n.Attr("id"), -1);
                    std::string face = n.Attr("name");
                    int size = ParseInt(n.Attr("size"), 12);
                    bool bold = ParseBool(n.Attr("bold")), underline = ParseBool(n.Attr("underline")),
                         italic = ParseBool(n.Attr("italic"));
                    // A font without an id gets -1 and is not added to the table, yet it can still
                    // become the default font below.
                    if (id >= 0)
                        manager->AddFont(id, face, size, bold, underline, italic);
                    if (ParseBool(n.Attr("default")))
                        manager->SetDefaultFont(face, size, bold, underline, italic);
                }
                continue;
            }
            if (tag == "default") {
                if (manager)
                    manager->AddDefaultAttributeList(n.Attr("name"), n.Attr("value"));
                continue;
            }
            if (tag == "image") {
                if (manager)
                    manager->GetImageEx(n.Attr("name"), nullptr, ParseColor(n.Attr("mask")));
                continue;
            }
            // The window element makes no control: its children are built straight into the parent
            // given. Its attributes are applied first, so the manager has them when the children
            // are made.
            if (tag == "window") {
                if (manager)
                    ApplyWindow(n, manager);
                if (CControlUI* c = Parse(n.children, parent, manager))
                    if (!first)
                        first = c;
                continue;
            }
            if (tag == "include") {
                CControlUI* c = Include(n, parent, manager);
                if (c && !first)
                    first = c;
                continue;
            }
            CControlUI* control = MakeControl(n);
            // An unknown tag is skipped with all its children, and its siblings are still built.
            // The message does not replace an earlier one.
            if (!control) {
                if (error.empty())
                    error = "unknown control tag: " + n.tag;
                continue;
            }
            // Children first, then the control joins its parent, then its attributes: the
            // defaults of its tag, then its own.
            Parse(n.children, control, manager);
            if (container)
                container->Add(control);
            else if (manager)
                control->SetManager(manager, nullptr, false);
            if (manager) {
                // Looked up after the children are built, so a Default entry counts if it comes
                // earlier in the document or among this control's own children.
                std::string defaults = manager->GetDefaultAttributeList(n.tag);
                if (!defaults.empty())
                    control->ApplyAttributeList(defaults);
            }
            for (const auto& [name, value] : n.attrs)
                control->SetAttribute(name, value);
            if (!first)
                first = control;
        }
        return first;
    }

    // Builds another skin file in place of the element, under the same parent. The result is the
    // first control made, or null; on failure the error is set and the caller goes on with the
    // next element.
    CControlUI* Include(const Node& n, CControlUI* parent, CPaintManagerUI* manager) {
        // Stops a skin that includes itself. Depth starts at 0, so 17 nested includes are built
        // and the next is refused.
        if (depth > 16) {
            error = "Include nested too deep";
            return nullptr;
        }
        std::string path = ResolveSkin(n.Attr("source"), manager, folder);
        if (path.empty()) {
            error = "included skin not found: " + n.Attr("source");
            return nullptr;
        }
        auto cached = included.find(path);
        if (cached == included.end()) {
            std::string subError;
            auto sub = ParsedSkins::Instance().Load(path, subError);
            if (!sub) {
                // A read error already names the file; a parse error does not, so the path is put
                // in front of it.
                error = subError.rfind("cannot read ", 0) == 0 ? subError : path + ": " + subError;
                return nullptr;
            }
            cached = included.emplace(path, std::move(sub)).first;
        }
        // The reference stays valid while nested includes add entries, since inserting into a
        // std::map does not move existing ones.
        const Node& sub = *cached->second;
        // With count="3" the file is built three times into the same parent. A count of zero or
        // less builds nothing and sets no error.
        int count = n.Has("count") ? ParseInt(n.Attr("count"), 1) : 1;
        std::string saved = folder;
        // Includes inside the file are resolved from its own folder: from "skins/", including
        // "parts/row.xml" changes the folder to "skins/parts/". The old value must return
        // afterwards, or later siblings would be searched for in the wrong place.
        folder = FolderOf(path);
        ++depth;
        CControlUI* first = nullptr;
        for (int i = 0; i < count; ++i) {
            // The file's root element itself is built, so if it is a window element its attributes
            // are applied to the manager too.
            CControlUI* c = Parse(std::span(&sub, 1), parent, manager);
            if (!first)
                first = c;
        }
        --depth;
        folder = saved;
        return first;
    }
};

CDialogBuilder::CDialogBuilder() : d(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
CDialogBuilder::~CDialogBuilder() = default;

CControlUI* CDialogBuilder::Create(const std::string& xml, const char*, IDialogBuilderCallback* callback,
                                   CPaintManagerUI* manager, CControlUI* parent) {
    if (!d->Load(xml, manager))
        return nullptr;
    // Done before building so that images and other files named by the skin can be found beside
    // it. A folder already set is kept, and XML given as text sets none.
    if (manager && manager->GetSkinFolder().empty() && !d->folder.empty())
        manager->SetSkinFolder(d->folder);
    return Create(callback, manager, parent);
}

// Builds from the tree already loaded, and may be called repeatedly for separate sets of controls.
// A non-null result can still come with an error message, as unknown tags and failed includes do
// not stop the build.
CControlUI* CDialogBuilder::Create(IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                                   CControlUI* parent) {
    if (!d->loaded)
        return nullptr;
    d->callback = callback;
    d->error.clear();
    CControlUI* c = d->Parse(std::span(d->root.get(), 1), parent, manager);
    // The callback is held for this build only, so it need not outlive the call.
    d->callback = nullptr;
    if (!c && d->error.empty())
        d->error = "the skin holds no control";
    return c;
}

// For the same source as last time the tree is reused without looking at the disk. No callback is
// passed on either path, so tags that only a callback knows are reported as unknown.
CControlUI* CDialogBuilder::CreateCopy(const std::string& xml, CPaintManagerUI* manager, CControlUI* parent) {
    if (d->loaded && d->source == xml)
        return Create(nullptr, manager, parent);
    return Create(xml, nullptr, nullptr, manager, parent);
}

std::string CDialogBuilder::GetLastErrorMessage() const { return d->error; }

// A registered tag replaces an existing entry, built-in ones included; an empty factory is
// ignored.
void CDialogBuilder::RegisterControl(const std::string& tag, ControlFactory factory) {
    if (factory)
        Factories()[Lower(tag)] = factory;
}

CControlUI* CDialogBuilder::CreateBuiltinControl(const std::string& tag) {
    return BuiltinControl(Lower(tag));
}

}  // namespace DuiLib
