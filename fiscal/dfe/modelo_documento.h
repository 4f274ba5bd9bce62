#pragma once

// What the document of every family (NF-e, CT-e, MDF-e) has besides its groups.

namespace talvex::dfe::modelo {

// A document owns its groups and lists, which callers may keep references to, so it is never copied (a
// family that copies one does it group by group, in its Assign).
class Documento {
public:
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;

    // Set by the reader: the document came from outside, so writing it again keeps what it carried (the
    // access key it was issued under above all). A caller that makes a new document out of it clears the
    // flag.
    bool lidoDeArquivo = false;

protected:
    Documento() = default;
    ~Documento() = default;
};

} // namespace talvex::dfe::modelo
