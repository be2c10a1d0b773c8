#pragma once
// A library that ships beside dre and that one command loads when it needs it: the windows and
// the printer live there, so that dre itself links no widget. What goes wrong is told on stderr
// as "dre COMMAND: ..." with the library's full path.

#include <QByteArray>
#include <QStringList>

class LibraryBesideDre {
public:
    // Loads fileName from dre's folder; on failure says why on stderr.
    LibraryBesideDre(const char* command, const char* fileName);
    LibraryBesideDre(const LibraryBesideDre&) = delete;
    LibraryBesideDre& operator=(const LibraryBesideDre&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const QByteArray& path() const { return path_; }

    // The entry's address as the function pointer type FnPtr, or null when the library lacks it.
    template <class FnPtr>
    FnPtr entry(const char* name) const {
        return reinterpret_cast<FnPtr>(symbol(name));
    }
    // Says on stderr that the library lacks what: "dre COMMAND: PATH não tem WHAT".
    void sayMissing(const char* what) const;

    // Unloads the library; without it the library stays until the process ends, as Qt may
    // still hold its objects.
    void close();

private:
    void* symbol(const char* name) const;

    const char* command_;
    QByteArray path_;
    void* handle_ = nullptr;
};

// Runs a command whose code is the library's entry int(const QStringList* args): 1 when the
// library or the entry is missing (said on stderr), else the entry's exit code.
int runBesideDre(const char* command, const char* fileName, const char* entryName,
                 const QStringList& args);
