#pragma once

// The national DPS reader: a DPS, or the national NFS-e that carries one, read back into the note through the
// same field tables the writer uses. The kind comes from the root element (its prefix removed); any other
// root is an error.

#include "fiscal/nfse/nfse_reader.h"

namespace talvex::nfse {

class TIdentificacao;
class TEndereco;
class TContato;

class TNFSeR_PadraoNacional : public TNFSeRClass {
public:
    using No = const TRUVeXmlNode*;
    using TNFSeRClass::TNFSeRClass;

    bool LerXml() override;

    virtual void LerInfDPS(No ANode);
    virtual void LerPrest(No ANode);
    virtual void LerServ(No ANode);
    virtual void LerValores(No ANode);
    virtual void LerInfNFSe(No ANode);

protected:
    void lerDocumento(No ANode, TIdentificacao& id);
    void lerEndereco(No ANode, TEndereco& e);
    void lerContato(No ANode, TContato& c);
    // A code the layout does not know is noted with its element; the rest is read.
    template <class E>
    E codigo(No ANode, const talvex::dfe::Campo& c, E (*conv)(bool&, const QString&), E padrao);
};

} // namespace talvex::nfse
