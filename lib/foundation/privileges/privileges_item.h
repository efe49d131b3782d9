#pragma once
// TQzPkgPrivilegesItem: one privilege definition of a privileges package, a
// node of the package's tree. Its package makes and frees it
// (TQzPkgPrivileges::AddItem, DeleteItem, Clear) and hears of its every change.
#include <memory>
#include <vector>

#include "platform/rtl/object.h"

// The highest Id and level a privilege may have.
constexpr Integer HighestPrivilegeId = 9999;
constexpr Integer HighestPrivilegeLevel = 2;

class TQzMemoryImage;
class TQzMemoryLabel;
class TQzPkgPrivileges;

class TQzPkgPrivilegesItem : public TObject {
    QZ_OBJECT(TQzPkgPrivilegesItem, TObject)
public:
    ~TQzPkgPrivilegesItem() override;
    TQzPkgPrivilegesItem(const TQzPkgPrivilegesItem&) = delete;
    TQzPkgPrivilegesItem& operator=(const TQzPkgPrivilegesItem&) = delete;

    TQzPkgPrivileges* Package() const { return FPackage; }
    // 0 to 9999 in a package.
    Integer Id() const { return FId; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& value);
    // When defined, its caption replaces Caption.
    TQzMemoryLabel& CaptionId() const { return *FCaptionId; }
    TQzMemoryImage& Image() const { return *FImage; }
    // 0 none, 1 read, 2 read and write.
    Byte Level() const { return FLevel; }
    void SetLevel(Byte value);
    // A parent is visible while one of its children is. Setting the flag
    // sets it on every descendant too.
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // Null for a root. A parent that is the item itself or one of its
    // descendants is refused: the tree would no longer end.
    TQzPkgPrivilegesItem* Parent() const { return FParent; }
    void SetParent(TQzPkgPrivilegesItem* value);
    // The children in the order they were attached.
    Integer Count() const { return static_cast<Integer>(FChildren.size()); }
    // Raises EListError "List index out of bounds (%d)" for a bad index.
    TQzPkgPrivilegesItem* Children(Integer index) const;

    // Whether `item` is this one or lies below it.
    bool Contains(const TQzPkgPrivilegesItem* item) const;

private:
    friend class TQzPkgPrivileges;

    TQzPkgPrivilegesItem(TQzPkgPrivileges* package, Integer id);

    void Attach(TQzPkgPrivilegesItem* parent);
    void Detach();
    void CaptionIdChanged(TObject* Sender);
    void ImageChanged(TObject* Sender);
    void Modified();

    TQzPkgPrivileges* FPackage;
    Integer FId;
    String FCaption;
    std::unique_ptr<TQzMemoryLabel> FCaptionId;
    std::unique_ptr<TQzMemoryImage> FImage;
    Byte FLevel = 2;
    bool FVisible = true;
    TQzPkgPrivilegesItem* FParent = nullptr;
    std::vector<TQzPkgPrivilegesItem*> FChildren;
};
