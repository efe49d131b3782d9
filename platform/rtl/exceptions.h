/*
 * Gives errors a class to catch them by and a text to show. Exception holds the message and an
 * optional help context, and the macro derives the other classes, which inherit its constructors
 * and replace only the name they report. A handler therefore chooses its breadth by the class it
 * names: one for EStreamError also receives EFOpenError and, through EFilerError, EReadError.
 */
#pragma once
// The exception tree. Every error the platform and the library raise is an
// Exception (or descendant) carrying the system's own message text.
#include <exception>

#include "platform/rtl/types.h"

class Exception : public std::exception {
public:
    explicit Exception(String message) : FMessage(std::move(message)) {}
    Exception(String message, int helpContext) : FMessage(std::move(message)), FHelpContext(helpContext) {}

    const String& Message() const { return FMessage; }
    // Lets a handler that caught by reference reword the error before it rethrows with a bare
    // throw.
    void SetMessage(String message) { FMessage = std::move(message); }
    int HelpContext() const { return FHelpContext; }
    // The pointer belongs to FMessage, so it lasts only until SetMessage or the end of the
    // exception object.
    const char* what() const noexcept override { return FMessage.c_str(); }
    // Virtual, so a handler that holds an Exception& still learns the name of the class that was
    // thrown.
    virtual const char* ClassName() const { return "Exception"; }

private:
    String FMessage;
    int FHelpContext = 0;
};

// Declares an exception class that adds nothing but its name.
#define QZ_DECLARE_EXCEPTION(Name, Base)                         \
    class Name : public Base {                                   \
    public:                                                      \
        using Base::Base;                                        \
        const char* ClassName() const override { return #Name; } \
    }

QZ_DECLARE_EXCEPTION(EAbort, Exception);
QZ_DECLARE_EXCEPTION(EConvertError, Exception);
QZ_DECLARE_EXCEPTION(EListError, Exception);
QZ_DECLARE_EXCEPTION(EStringListError, Exception);
QZ_DECLARE_EXCEPTION(EInvalidOperation, Exception);
QZ_DECLARE_EXCEPTION(EInvalidPointer, Exception);
QZ_DECLARE_EXCEPTION(EInvalidCast, Exception);
QZ_DECLARE_EXCEPTION(EOutOfMemory, Exception);
QZ_DECLARE_EXCEPTION(EAbstractError, Exception);
QZ_DECLARE_EXCEPTION(EOSError, Exception);
QZ_DECLARE_EXCEPTION(EInOutError, Exception);
QZ_DECLARE_EXCEPTION(EMathError, Exception);
QZ_DECLARE_EXCEPTION(EZeroDivide, EMathError);
QZ_DECLARE_EXCEPTION(EOverflow, EMathError);
// Descends straight from Exception, so a handler for EMathError catches EOverflow but not this
// one.
QZ_DECLARE_EXCEPTION(EIntOverflow, Exception);
QZ_DECLARE_EXCEPTION(ERangeError, Exception);
QZ_DECLARE_EXCEPTION(EVariantError, Exception);
QZ_DECLARE_EXCEPTION(EThread, Exception);
QZ_DECLARE_EXCEPTION(EStreamError, Exception);
QZ_DECLARE_EXCEPTION(EFCreateError, EStreamError);
QZ_DECLARE_EXCEPTION(EFOpenError, EStreamError);
// Must stay above the classes that name it as their base, since the macro needs the base to be
// complete.
QZ_DECLARE_EXCEPTION(EFilerError, EStreamError);
QZ_DECLARE_EXCEPTION(EReadError, EFilerError);
QZ_DECLARE_EXCEPTION(EWriteError, EFilerError);
QZ_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
QZ_DECLARE_EXCEPTION(EMethodNotFound, EFilerError);
QZ_DECLARE_EXCEPTION(EInvalidImage, EFilerError);
QZ_DECLARE_EXCEPTION(EResNotFound, Exception);
QZ_DECLARE_EXCEPTION(EParserError, Exception);
QZ_DECLARE_EXCEPTION(EComponentError, Exception);
QZ_DECLARE_EXCEPTION(EPropertyError, Exception);
QZ_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
QZ_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);
QZ_DECLARE_EXCEPTION(EOutOfResources, Exception);

// Raises the silent exception that unwinds an operation without a message.
[[noreturn]] inline void Abort() { throw EAbort("Operation aborted"); }
