#pragma once
// TQzPkgInfo: the base of every package component (display, language, setup,
// variables, strings, image and privileges packages). A package keeps its
// data either inside the form file, as the binary property "Data", or in a
// package file on disk; both hold the same package stream (package_header.h).
#include <functional>
#include <memory>

#include "lib/foundation/packages/package_header.h"
#include "lib/foundation/runtime/init_mode.h"
#include "platform/classes/component.h"
#include "platform/rtl/events.h"

class TQzLinkEvt;
class TReader;
class TStream;
class TWriter;

// "System" message 3: no file name given to load or save a package from.
constexpr Integer MissingFileNameMsgId = 3;

class TQzPkgInfo : public TComponent {
    QZ_OBJECT(TQzPkgInfo, TComponent)
public:
    explicit TQzPkgInfo(TComponent* owner);
    ~TQzPkgInfo() override;

    // The package's place in the deferred loading sequence: kind 0 unless the
    // package class sets its own in its constructor.
    TQzLinkEvt& Link() const { return *FLink; }

    const String& PkgName() const { return FPkgName; }
    // Kinds that are addressed by name (images, strings, variables) store it.
    virtual void SetPkgName(const String& value) {}
    TQzRegisterInitMode InitMode() const { return FInitMode; }
    // A file-only class stays in rimFILE. A change clears FileName.
    void SetInitMode(TQzRegisterInitMode value);
    // Whether the class keeps its data in files only (privileges files).
    bool FileOnly() const { return FFileOnly; }
    // Relative to the package directory (GetPath). Taken only while loading
    // or in rimFILE mode; outside loading the file is read at once, and a file
    // that cannot be read keeps the old name at run time (at design time the
    // new one stays) and raises.
    const String& FileName() const { return FFileName; }
    void SetFileName(const String& value);
    const String& Description() const { return FDescription; }
    void SetDescription(const String& value);
    const String& DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const String& value) { FDefaultExt = value; }
    bool Modified() const { return GetModified(); }
    // Packages that own packages (display, language) extend these to them.
    virtual bool GetModified() const { return FModified; }
    virtual void SetModified(bool value) { FModified = value; }
    // The date of the file last read or written; the moment of creation before.
    TDateTime FileDate() const { return FFileDate; }
    // The bare name of the file being read or written, empty otherwise.
    const String& CurrentFile() const { return FCurrentFile; }

    // Reads this package's stream where it is nested in `outer`'s body (the
    // image packages of a display package): its errors name outer's file, in
    // the name of outer's owner, as outer's own errors do.
    void ReadNested(TReader& reader, const TQzPkgInfo& outer);

    // The link's update: changes between these neither mark the package
    // modified nor fire OnChange.
    void BeginUpdate();
    void EndUpdate();
    // Updating, or being read from a form.
    bool IsUpdating() const;

    // A package moved into another parent outside loading waits for no load.
    void SetParentComponent(TComponent* value) override;

    // fileName with DefaultExt when it has no extension of its own, behind
    // the package directory.
    String GetFullFileName(const String& fileName) const;
    // The package directory: the program's folder.
    virtual String GetPath() const;

    // In rimFILE mode with a FileName: reads, or writes, the file. A file that
    // does not exist raises "File '%s' not found" in the owner's name.
    void LoadFile();
    void SaveFile();
    // A blank name raises "System" message 3 in the package's name. Saving
    // writes a temporary file and renames it over the old one.
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName);
    // The package stream from the start of `stream`, through ReadData and WriteData.
    void ReadStream(TStream& stream);
    void WriteStream(TStream& stream);
    // The "Data" property: in rimDFM mode only; errors are reported to the
    // application and the form goes on loading.
    virtual void LoadFromStream(TStream& stream);
    virtual void SaveToStream(TStream& stream);
    // Whether both packages would write the same "Data".
    bool SameData(TQzPkgInfo& other);

    // Marks the package modified and fires OnChange, unless it is loading.
    virtual void Changed();
    // Removes every content.
    virtual void Clear() {}

    // The link's load callback, run by the deferred load: a rimFILE package
    // reads its file (an error is reported to the application), then counts
    // as unmodified.
    virtual void LoadInitial();
    // The link's notification callback: the library-wide broadcasts.
    virtual void Notify(Integer code, void* param) {}
    // The link's change callback.
    virtual void DeferredChange() {}

    TNotifyEvent OnChange;

protected:
    // For the kinds that keep their data in files only.
    TQzPkgInfo(TComponent* owner, bool fileOnly);

    // Each kind reads and writes its header and body.
    virtual void ReadData(TReader& reader) {}
    virtual void WriteData(TWriter& writer) {}

    // ReadPkgStream and WritePkgHeader for this package: errors name
    // CurrentFile, in the name of the package's owner (those of the package
    // it is nested in while ReadNested runs).
    Word ReadPackage(TReader& reader, const TQzPkgFormat& format, const std::function<void(Word version)>& readBody);
    void WritePackageHeader(TWriter& writer, const TQzPkgFormat& format);

    void DefineProperties(TFiler& filer) override;
    // Joins the deferred loading sequence once the form is read.
    void Loaded() override;

    String FPkgName;
    String FDescription;

private:
    // The name errors of the package's contents are raised in.
    String OwnerName() const;
    bool InitModeStored(const TQzPkgInfo* ancestor) const;

    std::unique_ptr<TQzLinkEvt> FLink;
    const bool FFileOnly;
    TQzRegisterInitMode FInitMode;
    String FFileName;
    String FDefaultExt;
    bool FModified = false;
    TDateTime FFileDate;
    String FCurrentFile;
    const TQzPkgInfo* FNestedIn = nullptr;
};

// What the package base asks of the application components. Until they
// install their answers there is no active application: the package
// directory is the program's folder, and no package waits for an
// application's update.
struct TQzPkgAppHost {
    // The active application's Path; empty without an active application.
    std::function<String()> ActivePath;
    // Whether `owner` is an application component that is updating or loading.
    std::function<bool(const TComponent* owner)> ApplicationUpdating;
};
void SetPkgAppHost(TQzPkgAppHost host);
const TQzPkgAppHost& PkgAppHost();

// True while the package cannot react to changes: it is updating or being
// read, or it belongs to an application component that is updating or
// loading, or to a package (display, language) for which this holds.
bool IsPkgLoading(const TQzPkgInfo* package);
