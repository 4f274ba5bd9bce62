#pragma once

// Writes a sale CF-e as XML: the input form with the tags the application fills (what goes to the device),
// or the complete CF-e the device signs. Nothing raises: each rule a value breaks is an alert and the element
// is written anyway.

#include "fiscal/sat/escritor_sat.h"
#include "platform/xml/gerador.h"

class TSignature;

namespace talvex::sat {

class TCFe;
class TDetCollectionItem;
class TobsFiscoCollection;

class TCFeW {
public:
    explicit TCFeW(TCFe& ACFe);
    ~TCFeW();
    TCFeW(const TCFeW&) = delete;
    TCFeW& operator=(const TCFeW&) = delete;

    ::TGerador& Gerador() { return FGerador; }
    TCFe& CFe() { return FCFe; }
    TGeradorOpcoes& Opcoes() { return FOpcoes; }

    // True when no alert came up; the text is then Gerador().ArquivoFormatoXML, without a declaration.
    bool GerarXml(bool ApenasTagsAplicacao);
    QString ObterNomeArquivo() const;

private:
    void GerarInfCFe(EscritorSat& e);
    void GerarIde(EscritorSat& e);
    void GerarEmit(EscritorSat& e);
    void GerarDest(EscritorSat& e);
    void GerarEntrega(EscritorSat& e);
    void GerarDet(EscritorSat& e, TDetCollectionItem& item);
    void GerarProd(EscritorSat& e, TDetCollectionItem& item);
    void GerarImposto(EscritorSat& e, const TDetCollectionItem& item);
    void GerarICMS(EscritorSat& e, const TDetCollectionItem& item);
    void GerarPIS(EscritorSat& e, const TDetCollectionItem& item);
    void GerarCOFINS(EscritorSat& e, const TDetCollectionItem& item);
    void GerarISSQN(EscritorSat& e, const TDetCollectionItem& item);
    void GerarTotal(EscritorSat& e);
    void GerarPgto(EscritorSat& e);
    void GerarInfAdic(EscritorSat& e);
    void GerarObsFisco(EscritorSat& e, const TobsFiscoCollection& lista, bool dentroDeInfAdic);
    void GerarSignature(EscritorSat& e);

    TCFe& FCFe;
    ::TGerador FGerador;
    TGeradorOpcoes FOpcoes;
};

// The signature block after the document's info group, as the option says: written or not, its URI the
// digits of the access key, indented one level as the writer is.
bool deveGerarAssinatura(TRUVeTagAssinatura opcao, const TSignature& s);
void anexarAssinatura(::TGerador& g, TSignature& s, const QString& chave);

} // namespace talvex::sat
