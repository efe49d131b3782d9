/*
 * Turns the byte arrays of a generated source back into live packages. The application component
 * takes setup, language, display and privileges, and a separate component takes the images. Both
 * go through ReadStoredPackage, which copies the bytes into a memory stream for the package to
 * read.
 */
#include "programs/samples/stored_packages.h"

#include "lib/application/application.h"
#include "lib/foundation/packages/display_package.h"
#include "lib/foundation/packages/image_package.h"
#include "lib/foundation/packages/language_package.h"
#include "lib/foundation/packages/package_base.h"
#include "lib/foundation/packages/setup_package.h"
#include "lib/foundation/packages/variables_package.h"
#include "lib/foundation/privileges/privileges_package.h"
#include "platform/rtl/streams.h"

void ReadStoredPackage(TQzPkgInfo& package, const TStoredPackage& stored) {
    TMemoryStream stream;
    stream.Write(stored.Bytes, static_cast<Int64>(stored.Size));
    // Writing leaves the position at the end, where the package would find nothing to read.
    stream.SetPosition(0);
    package.ReadStream(stream);
}

TQzCApplication* NewStoredApplication(TComponent* owner, const TStoredPackages& stored, const String& variablesFile) {
    auto* application = new TQzCApplication(owner);
    application->SetName("QzCApplication1");
    ReadStoredPackage(*application->PkgSetup(), stored.Setup);
    ReadStoredPackage(*application->PkgLanguage(), stored.Language);
    ReadStoredPackage(*application->PkgDisplay(), stored.Display);
    ReadStoredPackage(*application->Privileges(), stored.Privileges);
    // Variables are the one part not taken from the stored bytes: they come from the named file.
    application->PkgVars()->SetInitMode(rimFILE);
    application->PkgVars()->SetFileName(variablesFile);
    return application;
}

TQzPkgImages* NewStoredImages(TComponent* owner, const TStoredPackages& stored) {
    auto* images = new TQzPkgImages(owner);
    images->SetName("QzPkgImages1");
    ReadStoredPackage(*images, stored.Images);
    // Set after the read, so that the name holds whatever the stream brought; the display sets
    // look their pictures up under it.
    images->SetPkgName("Images");
    return images;
}
