// The infRespTec and agropecuario groups: writing and reading.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_resptec.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using namespace RUVeNFeConversao;

TNFeXmlWriter::Node TNFeXmlWriter::GerarInfRespTec() {
    const TinfRespTec& r = FNFe->infRespTec;
    if (r.CNPJ.isEmpty())
        return nullptr;
    Node no = CreateElement(QStringLiteral("infRespTec"));
    TRUVeXmlNode* p = no.get();
    // The IDs are the layout's own, "#82" without the zero the others have.
    append(p, AddNodeCNPJ(QStringLiteral("#82"), r.CNPJ, 1058, true));
    append(p, talvex::dfe::escreverCampo(*this, f::infRespTec::xContato, r.xContato));
    append(p, talvex::dfe::escreverCampo(*this, f::infRespTec::email, r.email));
    append(p, talvex::dfe::escreverCampo(*this, f::infRespTec::fone, r.fone));
    // The code itself never goes into the document, only its hash with the access key.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        append(p, talvex::dfe::escreverCampo(*this, f::infRespTec::idCSRT, IdCSRT));
        append(p, talvex::dfe::escreverCampo(*this, f::infRespTec::hashCSRT,
                                             RUVeDFeUtil::CalcularHashCSRT(CSRT, FpChaveNFe)));
    }
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarAgropecuario() {
    const Tagropecuario& a = FNFe->agropecuario;
    if (a.defensivo.Count() > 0) {
        // Prescriptions and a transit guide exclude each other; the prescriptions win.
        Node no = CreateElement(QStringLiteral("agropecuario"));
        append(no.get(), GerarDefensivo());
        return no;
    }
    const TguiaTransito& g = a.guiaTransito;
    if (g.tpGuia == TtpGuia::tpgNenhum)
        return nullptr;
    Node no = CreateElement(QStringLiteral("agropecuario"));
    Node guia = CreateElement(QStringLiteral("guiaTransito"));
    TRUVeXmlNode* p = guia.get();
    append(p, talvex::dfe::escreverCampo(*this, f::guiaTransito::tpGuia, tpGuiaToStr(g.tpGuia)));
    append(p, talvex::dfe::escreverCampo(*this, f::guiaTransito::UFGuia, g.UFGuia));
    append(p, talvex::dfe::escreverCampo(*this, f::guiaTransito::serieGuia, g.serieGuia));
    bool ok = false;
    const int nGuia = g.nGuia.trimmed().toInt(&ok);
    append(p, talvex::dfe::escreverCampo(*this, f::guiaTransito::nGuia, ok ? nGuia : 0));
    append(no.get(), std::move(guia));
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDefensivo() {
    Nodes r;
    const TdefensivoCollection& l = FNFe->agropecuario.defensivo;
    for (int i = 0; i < l.Count(); ++i) {
        Node no = CreateElement(QStringLiteral("defensivo"));
        append(no.get(), talvex::dfe::escreverCampo(*this, f::defensivo::nReceituario, l[i]->nReceituario));
        append(no.get(), talvex::dfe::escreverCampo(*this, f::defensivo::CPFRespTec, l[i]->CPFRespTec));
        r.push_back(std::move(no));
    }
    if (l.Count() > 20)
        wAlerta(QStringLiteral("ZF02"), QStringLiteral("defensivo"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 20"));
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

void TNFeXmlReader::LerInfRespTec(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TinfRespTec& r = FNFe->infRespTec;
    r.CNPJ = texto(ANode, "CNPJ");
    r.xContato = texto(ANode, f::infRespTec::xContato);
    r.email = texto(ANode, f::infRespTec::email);
    r.fone = texto(ANode, f::infRespTec::fone);
    r.idCSRT = inteiro(ANode, f::infRespTec::idCSRT);
    r.hashCSRT = texto(ANode, f::infRespTec::hashCSRT);
}

void TNFeXmlReader::LerAgropecuario(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    Tagropecuario& a = FNFe->agropecuario;
    for (const TRUVeXmlNode* d : talvex::dfe::filhos(ANode, "defensivo")) {
        TdefensivoCollectionItem* item = a.defensivo.New();
        item->nReceituario = texto(d, f::defensivo::nReceituario);
        item->CPFRespTec = texto(d, f::defensivo::CPFRespTec);
    }
    if (const TRUVeXmlNode* g = filho(ANode, "guiaTransito")) {
        TguiaTransito& guia = a.guiaTransito;
        guia.UFGuia = texto(g, f::guiaTransito::UFGuia);
        guia.tpGuia = StrTotpGuia(texto(g, f::guiaTransito::tpGuia));
        guia.serieGuia = texto(g, f::guiaTransito::serieGuia);
        guia.nGuia = QString::number(inteiro(g, f::guiaTransito::nGuia));
    }
}
