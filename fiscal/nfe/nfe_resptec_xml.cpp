// The infRespTec and agropecuario groups: writing and reading.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/modelo_grupos_xml.h"
#include "fiscal/nfe/campos_resptec.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using namespace RUVeNFeConversao;

// Moves two optional groups, infRespTec and agropecuario, between the note model in FNFe and its
// XML. On the writing side a null node means that the group is left out, and GerarAgropecuario
// gets its prescriptions from GerarDefensivo. On the reading side a null node leaves the model
// untouched. Both directions use the same field descriptions from campos, so a change there
// affects writing and reading together.
TNFeXmlWriter::Node TNFeXmlWriter::GerarInfRespTec() {
    const TinfRespTec& r = FNFe->infRespTec;
    if (r.CNPJ.isEmpty())
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("infRespTec"));
    // The IDs are the layout's own, "#82" without the zero the others have.
    namespace c = f::infRespTec;
    // The last three arguments come from the writer, not from the note: the CSRT pair and the
    // access key are not part of the model's group.
    talvex::dfe::escreverRespTec(no, {c::CNPJ, c::xContato, c::email, c::fone, c::idCSRT, c::hashCSRT},
                                 r.CNPJ, r.xContato, r.email, r.fone, IdCSRT, CSRT, FpChaveNFe);
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarAgropecuario() {
    const Tagropecuario& a = FNFe->agropecuario;
    if (a.defensivo.Count() > 0) {
        // Prescriptions and a transit guide exclude each other; the prescriptions win.
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("agropecuario"));
        no.anexar(GerarDefensivo());
        return no.fechar();
    }
    const TguiaTransito& g = a.guiaTransito;
    // The guide type decides alone; with tpgNenhum the other guide fields are ignored, even if
    // filled.
    if (g.tpGuia == TtpGuia::tpgNenhum)
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("agropecuario"));
    talvex::dfe::GrupoWriter guia(*this, QStringLiteral("guiaTransito"));
    guia.campo(f::guiaTransito::tpGuia, tpGuiaToStr(g.tpGuia));
    guia.campo(f::guiaTransito::UFGuia, g.UFGuia);
    guia.campo(f::guiaTransito::serieGuia, g.serieGuia);
    bool ok = false;
    // The model keeps the number as text, the XML gets an integer: "00123" is written as 123, and
    // text that is not a whole number is passed on as 0.
    const int nGuia = g.nGuia.trimmed().toInt(&ok);
    guia.campo(f::guiaTransito::nGuia, ok ? nGuia : 0);
    no.anexar(guia.fechar());
    return no.fechar();
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDefensivo() {
    Nodes r;
    const TdefensivoCollection& l = FNFe->agropecuario.defensivo;
    for (int i = 0; i < l.Count(); ++i) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("defensivo"));
        no.campo(f::defensivo::nReceituario, l[i]->nReceituario);
        no.campo(f::defensivo::CPFRespTec, l[i]->CPFRespTec);
        r.push_back(no.fechar());
    }
    // The excess only raises an alert; with 21 prescriptions all 21 nodes are still returned.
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
    namespace t = f::infRespTec;
    talvex::dfe::modelo::lerRespTec(ANode, {t::CNPJ, t::xContato, t::email, t::fone, t::idCSRT, t::hashCSRT},
                                    r, &inteiro);
}

void TNFeXmlReader::LerAgropecuario(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    Tagropecuario& a = FNFe->agropecuario;
    // Items are added to the list without clearing it first, so the model should be empty before
    // reading.
    for (const TRUVeXmlNode* d : talvex::dfe::filhos(ANode, "defensivo")) {
        TdefensivoCollectionItem* item = a.defensivo.New();
        item->nReceituario = texto(d, f::defensivo::nReceituario);
        item->CPFRespTec = texto(d, f::defensivo::CPFRespTec);
    }
    // Read independently of the prescriptions, although the writer would emit only one of the two.
    if (const TRUVeXmlNode* g = filho(ANode, "guiaTransito")) {
        TguiaTransito& guia = a.guiaTransito;
        guia.UFGuia = texto(g, f::guiaTransito::UFGuia);
        guia.tpGuia = StrTotpGuia(texto(g, f::guiaTransito::tpGuia));
        guia.serieGuia = texto(g, f::guiaTransito::serieGuia);
        // Passes through an integer, so leading zeros do not survive reading.
        guia.nGuia = QString::number(inteiro(g, f::guiaTransito::nGuia));
    }
}
