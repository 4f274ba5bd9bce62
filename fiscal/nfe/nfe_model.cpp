/*
 * Builds, copies and fingerprints the in-memory document. The constructor presets the country of
 * issuer and recipient, Assign copies a whole document group by group into the existing objects,
 * and camposDaChave joins the access key's fields into one text that can be compared with the one
 * kept from reading.
 */
#include "fiscal/nfe/nfe_model.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfe/nfe_proc.h"

#include <QStringList>

TNFe::TNFe() : Fsignature(std::make_unique<TSignature>()), FprocNFe(std::make_unique<TProcNFe>()) {
    Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    Emit.EnderEmit.cPais = 1058;
    Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    Dest.EnderDest.cPais = 1058;
}

// Defined here because the header only forward-declares TSignature and TProcNFe, and unique_ptr
// needs the complete types to delete them.
TNFe::~TNFe() = default;

void TNFe::Assign(const TNFe& Source) {
    if (&Source == this)
        return;
    infNFe.Assign(Source.infNFe);
    Ide.Assign(Source.Ide);
    Emit.Assign(Source.Emit);
    Avulsa.Assign(Source.Avulsa);
    Dest.Assign(Source.Dest);
    Retirada.Assign(Source.Retirada);
    Entrega.Assign(Source.Entrega);
    autXML.Assign(Source.autXML);
    Det.Assign(Source.Det);
    Total.Assign(Source.Total);
    Transp.Assign(Source.Transp);
    Cobr.Assign(Source.Cobr);
    pag.Assign(Source.pag);
    infIntermed.Assign(Source.infIntermed);
    InfAdic.Assign(Source.InfAdic);
    exporta.Assign(Source.exporta);
    compra.Assign(Source.compra);
    cana.Assign(Source.cana);
    infNFeSupl.Assign(Source.infNFeSupl);
    // Copies into the owned objects instead of swapping the pointers, so references obtained from
    // signature() and procNFe() stay valid.
    Fsignature->Assign(*Source.Fsignature);
    FprocNFe->Assign(*Source.FprocNFe);
    infRespTec.Assign(Source.infRespTec);
    agropecuario.Assign(Source.agropecuario);
    lidoDeArquivo = Source.lidoDeArquivo;
    xmlLido = Source.xmlLido;
    // Both documents then share one parsed tree, which works because it is const.
    documentoLido = Source.documentoLido;
    camposDaChaveLidos = Source.camposDaChaveLidos;
}

QString TNFe::camposDaChave() const {
    // A filled Avulsa.CNPJ takes the place of the issuer's own number.
    const QString documento = Avulsa.CNPJ.isEmpty() ? Emit.CNPJCPF : Avulsa.CNPJ;
    // The separator keeps neighbouring numbers apart: series 1 with number 23 gives "1|23", series
    // 12 with number 3 gives "12|3".
    return QStringList{QString::number(Ide.cUF),
                       Ide.dEmi.date().toString(QStringLiteral("yyMM")),
                       documento,
                       QString::number(Ide.modelo),
                       QString::number(Ide.serie),
                       QString::number(Ide.nNF),
                       RUVeDFeConversao::TpEmisToStr(Ide.tpEmis),
                       QString::number(Ide.cNF)}
        .join(QLatin1Char('|'));
}
