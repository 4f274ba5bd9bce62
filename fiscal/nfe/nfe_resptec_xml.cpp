// The infRespTec and agropecuario groups: writing and reading.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;
using namespace RUVeNFeConversao;

TNFeXmlWriter::Node TNFeXmlWriter::GerarInfRespTec() {
    const TinfRespTec& r = FNFe->infRespTec;
    if (r.CNPJ.isEmpty())
        return nullptr;
    Node no = CreateElement(QStringLiteral("infRespTec"));
    TRUVeXmlNode* p = no.get();
    // The IDs are the layout's own, "#82" without the zero the others have.
    append(p, AddNodeCNPJ(QStringLiteral("#82"), r.CNPJ, 1058, true));
    append(p, AddNode(T::tcStr, QStringLiteral("#083"), QStringLiteral("xContato"), 2, 60, 1, r.xContato,
                      QStringLiteral("Nome da pessoa a ser contatada")));
    append(p, AddNode(T::tcStr, QStringLiteral("#084"), QStringLiteral("email"), 6, 60, 1, r.email,
                      QStringLiteral("Endereço de E-mail")));
    append(p, AddNode(T::tcStr, QStringLiteral("#085"), QStringLiteral("fone"), 7, 12, 1, r.fone,
                      QStringLiteral("Telefone")));
    // The code itself never goes into the document, only its hash with the access key.
    if (IdCSRT != 0 && !CSRT.isEmpty()) {
        append(p, AddNode(T::tcInt, QStringLiteral("#086"), QStringLiteral("idCSRT"), 2, 2, 1, IdCSRT,
                          QStringLiteral("Identificador do código de segurança do responsável técnico")));
        append(p, AddNode(T::tcStr, QStringLiteral("#087"), QStringLiteral("hashCSRT"), 28, 28, 1,
                          RUVeDFeUtil::CalcularHashCSRT(CSRT, FpChaveNFe),
                          QStringLiteral("Hash do token do código de segurança do responsável técnico")));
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
    append(p, AddNode(T::tcStr, QStringLiteral("ZF06"), QStringLiteral("tpGuia"), 0, 1, 1,
                      tpGuiaToStr(g.tpGuia)));
    append(p, AddNode(T::tcStr, QStringLiteral("ZF05"), QStringLiteral("UFGuia"), 0, 2, 1, g.UFGuia));
    append(p, AddNode(T::tcStr, QStringLiteral("ZF07"), QStringLiteral("serieGuia"), 1, 9, 0, g.serieGuia));
    bool ok = false;
    const int nGuia = g.nGuia.trimmed().toInt(&ok);
    append(p, AddNode(T::tcInt, QStringLiteral("ZF08"), QStringLiteral("nGuia"), 1, 9, 1, ok ? nGuia : 0));
    append(no.get(), std::move(guia));
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDefensivo() {
    Nodes r;
    const TdefensivoCollection& l = FNFe->agropecuario.defensivo;
    for (int i = 0; i < l.Count(); ++i) {
        Node no = CreateElement(QStringLiteral("defensivo"));
        append(no.get(), AddNode(T::tcStr, QStringLiteral("ZF03"), QStringLiteral("nReceituario"), 1, 30, 1,
                                 l[i]->nReceituario));
        append(no.get(), AddNode(T::tcStr, QStringLiteral("ZF03a"), QStringLiteral("CPFRespTec"), 1, 11, 1,
                                 l[i]->CPFRespTec));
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
    r.xContato = texto(ANode, "xContato");
    r.email = texto(ANode, "email");
    r.fone = texto(ANode, "fone");
    r.idCSRT = inteiro(ANode, "idCSRT");
    r.hashCSRT = texto(ANode, "hashCSRT");
}

void TNFeXmlReader::LerAgropecuario(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    Tagropecuario& a = FNFe->agropecuario;
    for (const TRUVeXmlNode* d : talvex::dfe::filhos(ANode, "defensivo")) {
        TdefensivoCollectionItem* item = a.defensivo.New();
        item->nReceituario = texto(d, "nReceituario");
        item->CPFRespTec = texto(d, "CPFRespTec");
    }
    if (const TRUVeXmlNode* g = filho(ANode, "guiaTransito")) {
        TguiaTransito& guia = a.guiaTransito;
        guia.UFGuia = texto(g, "UFGuia");
        guia.tpGuia = StrTotpGuia(texto(g, "tpGuia"));
        guia.serieGuia = texto(g, "serieGuia");
        guia.nGuia = QString::number(inteiro(g, "nGuia"));
    }
}
