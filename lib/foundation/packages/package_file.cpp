// The package files on disk.
#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/runtime/errors.h"
#include "platform/rtl/files.h"
#include "platform/rtl/safe_save.h"
#include "platform/rtl/scope_exit.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/text.h"

String TQzPkgInfo::GetPath() const {
    const String programFolder = ExtractFilePath(ParamStr(0));
    const auto& activePath = PkgAppHost().ActivePath;
    // An active path of "packs" is taken below the program's folder, while one that starts with a
    // delimiter is expanded as it stands; a blank one gives the folder itself.
    const String path = NormalizePathDelimiters(Trim(activePath ? activePath() : String()));
    if (path.empty()) return programFolder;
    return ExpandFileName(path.front() == PathDelim ? path : programFolder + path);
}

String TQzPkgInfo::GetFullFileName(const String& fileName) const {
    String name = NormalizePathDelimiters(fileName);
    // DefaultExt may be given with or without its dot: "blue" becomes "blue.abc" for both "abc"
    // and ".abc". A name with its own extension is left alone.
    if (ExtractFileExt(name).empty() && !FDefaultExt.empty())
        name += FDefaultExt[0] == '.' ? FDefaultExt : "." + FDefaultExt;
    String path = NormalizePathDelimiters(GetPath());
    if (!path.empty() && path.back() != PathDelim) path += PathDelim;
    return path + name;
}

void TQzPkgInfo::LoadFile() {
    if (FInitMode != rimFILE || FFileName.empty()) return;
    const String fullName = GetFullFileName(FFileName);
    if (!FileExists(fullName)) RaiseErrorFmt(OwnerName(), "File '%s' not found", {fullName});
    LoadFromFile(fullName);
    // Not reached when the read raises, so a failed load is not marked unmodified here.
    SetModified(false);
}

void TQzPkgInfo::SaveFile() {
    if (FInitMode != rimFILE || FFileName.empty()) return;
    SaveToFile(GetFullFileName(FFileName));
    SetModified(false);
}

void TQzPkgInfo::LoadFromFile(const String& fileName) {
    if (Trim(fileName).empty()) RaiseErrorId(Name(), "System", MissingFileNameMsgId);
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    // Set only once the file is open, so a failed open leaves CurrentFile empty; the scope exit
    // clears it even when ReadStream raises.
    FCurrentFile = ExtractFileName(fileName);
    {
        TScopeExit clear([&] { FCurrentFile.clear(); });
        ReadStream(stream);
    }
    FileGetDate(stream.Handle(), FFileDate);
}

void TQzPkgInfo::SaveToFile(const String& fileName) {
    if (Trim(fileName).empty()) RaiseErrorId(Name(), "System", MissingFileNameMsgId);
    FCurrentFile = ExtractFileName(fileName);
    {
        TScopeExit clear([&] { FCurrentFile.clear(); });
        WriteFileReplacing(fileName, [this](TStream& stream) { WriteStream(stream); });
    }
    // Asked by name after the write, because WriteFileReplacing puts a new file in the old one's
    // place.
    FileAge(fileName, FFileDate);
}
