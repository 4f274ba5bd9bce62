#pragma once

// In-memory NF-e / NFC-e. The groups live as long as the document and are never replaced, so callers may keep
// references to them.

#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/modelo_documento.h"
#include "fiscal/nfe/nfe_dest.h"
#include "fiscal/nfe/nfe_det.h"
#include "fiscal/nfe/nfe_emit.h"
#include "fiscal/nfe/nfe_ide.h"
#include "fiscal/nfe/nfe_infadic.h"
#include "fiscal/nfe/nfe_pag.h"
#include "fiscal/nfe/nfe_resptec.h"
#include "fiscal/nfe/nfe_total.h"
#include "fiscal/nfe/nfe_transp.h"

#include <QByteArray>
#include <memory>

class TRUVeXmlDocument;
#include <QString>
#include <memory>

class TSignature;
class TProcNFe;

namespace talvex::nfe::layout {
inline constexpr const char* Namespace = ::kNamespaceNFe;
}

class TinfNFe {
public:
    QString ID; // "NFe" + the 44-digit access key once written or read
    double Versao = 0;
    void Assign(const TinfNFe& Source) { *this = Source; }
};

class TinfNFeSupl {
public:
    QString qrCode; // without CDATA marks
    QString urlChave;
    void Assign(const TinfNFeSupl& Source) { *this = Source; }
};

class TNFe : public talvex::dfe::modelo::Documento {
public:
    TNFe();
    ~TNFe();

    TinfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TautXMLCollection autXML;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    Tcana cana;
    TinfNFeSupl infNFeSupl;
    TSignature& signature() const { return *Fsignature; }
    TProcNFe& procNFe() const { return *FprocNFe; }
    TinfRespTec infRespTec;
    Tagropecuario agropecuario;
    // A document read from outside (lidoDeArquivo): the text it was read from, which the writer compares
    // its result with to report each place where its own rules would have changed it, and its parsed tree
    // (never changed once read).
    QByteArray xmlLido;
    std::shared_ptr<const TRUVeXmlDocument> documentoLido;
    // The fields of the access key as they were read (camposDaChave): while they stand, the read key is
    // kept; once the user changes one, the key is the fields' own.
    QString camposDaChaveLidos;
    QString camposDaChave() const;

    void Assign(const TNFe& Source);
    // Copies the given entries into the owned list.
    void SetautXML(const TautXMLCollection& Value) { autXML.Assign(Value); }
    void SetDet(const TDetCollection& Value) { Det.Assign(Value); }
    void Setpag(const TpagCollection& Value) { pag.Assign(Value); }

private:
    std::unique_ptr<TSignature> Fsignature;
    std::unique_ptr<TProcNFe> FprocNFe;
};
