// The infAdic, infIntermed, exporta, compra and cana groups: writing and reading.

#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/base/convert_error.h"

using T = TRUVeTipoCampo;
using namespace RUVeNFeConversao;

namespace {
const QString maximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
bool preenchido(const QString& s) {
    return !s.trimmed().isEmpty();
}
} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarInfAdic() {
    const TInfAdic& a = FNFe->InfAdic;
    if (!preenchido(a.infAdFisco) && !preenchido(a.infCpl) && a.obsCont.Count() == 0 &&
        a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
        return nullptr;
    Node no = CreateElement(QStringLiteral("infAdic"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcStr, QStringLiteral("Z02"), QStringLiteral("infAdFisco"), 1, 2000, 0, a.infAdFisco,
                      QStringLiteral("Informações adicionais de interesse do Fisco")));
    append(p, AddNode(T::tcStr, QStringLiteral("Z03"), QStringLiteral("infCpl"), 1, 5000, 0, a.infCpl,
                      QStringLiteral("Informações complementares de interesse do Contribuinte")));
    append(p, GerarObsCont());
    append(p, GerarObsFisco());
    append(p, GerarProcRef());
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::gerarObservacao(const QString& tag, const QString& idCampo,
                                                   const QString& idTexto, const QString& xCampo,
                                                   const QString& xTexto) {
    Node no = CreateElement(tag);
    // The field name goes as stored: the layout keys observations by it.
    no->SetAttribute(QStringLiteral("xCampo"), xCampo);
    const QString dCampo = QStringLiteral("Identificação do Campo");
    const QString campo = xCampo.trimmed();
    if (campo.isEmpty())
        wAlerta(idCampo, QStringLiteral("xCampo"), dCampo, QStringLiteral("Nenhum valor informado"));
    else if (campo.size() > 20)
        wAlerta(idCampo, QStringLiteral("xCampo"), dCampo,
                QStringLiteral("Tamanho maior que o máximo permitido"));
    append(no.get(), AddNode(T::tcStr, idTexto, QStringLiteral("xTexto"), 1, 60, 1, xTexto,
                             QStringLiteral("Conteúdo do Campo")));
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarObsCont() {
    Nodes r;
    const TobsContCollection& l = FNFe->InfAdic.obsCont;
    for (int i = 0; i < l.Count(); ++i)
        r.push_back(gerarObservacao(QStringLiteral("obsCont"), QStringLiteral("ZO5"), QStringLiteral("Z06"),
                                    l[i]->xCampo, l[i]->xTexto));
    if (l.Count() > 10)
        wAlerta(QStringLiteral("Z04"), QStringLiteral("obsCont"),
                QStringLiteral("Observações de interesse do Contribuite"), maximo + QStringLiteral("10"));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarObsFisco() {
    Nodes r;
    const TobsFiscoCollection& l = FNFe->InfAdic.obsFisco;
    for (int i = 0; i < l.Count(); ++i)
        r.push_back(gerarObservacao(QStringLiteral("obsFisco"), QStringLiteral("ZO8"), QStringLiteral("Z09"),
                                    l[i]->xCampo, l[i]->xTexto));
    if (l.Count() > 10)
        wAlerta(QStringLiteral("Z07"), QStringLiteral("obsFisco"),
                QStringLiteral("Observações de interesse do Fisco"), maximo + QStringLiteral("10"));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarProcRef() {
    Nodes r;
    const TprocRefCollection& l = FNFe->InfAdic.procRef;
    for (int i = 0; i < l.Count(); ++i) {
        const TprocRefCollectionItem& pr = *l[i];
        Node no = CreateElement(QStringLiteral("procRef"));
        TRUVeXmlNode* p = no.get();
        append(p, AddNode(T::tcStr, QStringLiteral("Z11"), QStringLiteral("nProc"), 1, 60, 1, pr.nProc,
                          QStringLiteral("Identificador do processo ou ato concessório")));
        append(p, AddNode(T::tcStr, QStringLiteral("Z12"), QStringLiteral("indProc"), 1, 1, 1,
                          IndicadorProcessoToStr(pr.indProc),
                          QStringLiteral("Indicador da origem do processo")));
        if (pr.tpAto != TtpAto::taNenhum)
            append(p, AddNode(T::tcStr, QStringLiteral("Z13"), QStringLiteral("tpAto"), 2, 2, 0,
                              tpAtoToStr(pr.tpAto), QStringLiteral("Tipo do Ato Concessório")));
        r.push_back(std::move(no));
    }
    if (l.Count() > 100)
        wAlerta(QStringLiteral("Z10"), QStringLiteral("procRef"),
                QStringLiteral("Observações de interesse do Fisco"), maximo + QStringLiteral("100"));
    return r;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarInfIntermed() {
    const TinfIntermed& i = FNFe->infIntermed;
    if (FVersao < 400 || (!preenchido(i.CNPJ) && !preenchido(i.idCadIntTran)))
        return nullptr;
    Node no = CreateElement(QStringLiteral("infIntermed"));
    append(no.get(), AddNode(T::tcStr, QStringLiteral("YB02"), QStringLiteral("CNPJ"), 14, 14, 1, i.CNPJ,
                             QStringLiteral("CNPJ do Intermediador da Transação")));
    append(no.get(),
           AddNode(T::tcStr, QStringLiteral("YB03"), QStringLiteral("idCadIntTran"), 2, 60, 1, i.idCadIntTran,
                   QStringLiteral("Nome do usuário ou identificação do perfil do vendedor no site do "
                                  "intermediador")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarExporta() {
    const TExporta& e = FNFe->exporta;
    const bool v310 = FVersao >= 310;
    const QString& uf = v310 ? e.UFSaidaPais : e.UFembarq;
    const QString& local = v310 ? e.xLocExporta : e.xLocEmbarq;
    if (!preenchido(uf) && !preenchido(local))
        return nullptr;
    Node no = CreateElement(QStringLiteral("exporta"));
    TRUVeXmlNode* p = no.get();
    const QString dUF = QStringLiteral("Sigla da UF onde ocorrerá o embarque dos produtos");
    const QString tagUF = v310 ? QStringLiteral("UFSaidaPais") : QStringLiteral("UFEmbarq");
    append(p, AddNode(T::tcStr, QStringLiteral("ZA02"), tagUF, 2, 2, 1, uf, dUF));
    if (!nfe_servicos::validarUF(uf))
        wAlerta(QStringLiteral("ZA02"), tagUF, dUF, QStringLiteral("Conteúdo inválido"));
    append(p, AddNode(T::tcStr, QStringLiteral("ZA03"),
                      v310 ? QStringLiteral("xLocExporta") : QStringLiteral("xLocEmbarq"), 1, 60, 1, local,
                      QStringLiteral("Local onde ocorrerá o embarque dos produtos")));
    if (v310)
        append(p, AddNode(T::tcStr, QStringLiteral("ZA04"), QStringLiteral("xLocDespacho"), 1, 60, 0,
                          e.xLocDespacho, QStringLiteral("Local de Despacho")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarCompra() {
    const TCompra& c = FNFe->compra;
    if (!preenchido(c.xNEmp) && !preenchido(c.xPed) && !preenchido(c.xCont))
        return nullptr;
    Node no = CreateElement(QStringLiteral("compra"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcStr, QStringLiteral("ZB02"), QStringLiteral("xNEmp"), 1, 22, 0, c.xNEmp,
                      QStringLiteral("Nota de Empenho")));
    append(p, AddNode(T::tcStr, QStringLiteral("ZB03"), QStringLiteral("xPed"), 1, 60, 0, c.xPed,
                      QStringLiteral("Pedido")));
    append(p, AddNode(T::tcStr, QStringLiteral("ZB04"), QStringLiteral("xCont"), 1, 60, 0, c.xCont,
                      QStringLiteral("Contrato")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarCana() {
    const Tcana& c = FNFe->cana;
    if (!preenchido(c.safra) && !preenchido(c.ref) && c.fordia.Count() == 0 && c.deduc.Count() == 0)
        return nullptr;
    Node no = CreateElement(QStringLiteral("cana"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcStr, QStringLiteral("ZC02"), QStringLiteral("safra"), 4, 9, 0, c.safra,
                      QStringLiteral("Identificação da safra")));
    append(p, AddNode(T::tcStr, QStringLiteral("ZC03"), QStringLiteral("ref"), 4, 9, 0, c.ref,
                      QStringLiteral("Mês e ano de referência")));
    append(p, GerarForDia());
    append(p, AddNode(T::tcDe10, QStringLiteral("ZC07"), QStringLiteral("qTotMes"), 1, 21, 1, c.qTotMes,
                      QStringLiteral("Quantidade Total do Mês")));
    append(p, AddNode(T::tcDe10, QStringLiteral("ZC08"), QStringLiteral("qTotAnt"), 1, 21, 1, c.qTotAnt,
                      QStringLiteral("Quantidade Total Anterior")));
    append(p, AddNode(T::tcDe10, QStringLiteral("ZC09"), QStringLiteral("qTotGer"), 1, 21, 1, c.qTotGer,
                      QStringLiteral("Quantidade Total Geral")));
    append(p, GerarDeduc());
    append(p, AddNode(T::tcDe2, QStringLiteral("ZC13"), QStringLiteral("vFor"), 1, 15, 1, c.vFor.toDouble(),
                      QStringLiteral("Valor dos Fornecimentos")));
    append(p, AddNode(T::tcDe2, QStringLiteral("ZC14"), QStringLiteral("vTotDed"), 1, 15, 1,
                      c.vTotDed.toDouble(), QStringLiteral("Valor Total da Dedução")));
    append(p, AddNode(T::tcDe2, QStringLiteral("ZC15"), QStringLiteral("vLiqFor"), 1, 15, 1,
                      c.vLiqFor.toDouble(), QStringLiteral("Valor Líquido dos Fornecimentos")));
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarForDia() {
    Nodes r;
    const TForDiaCollection& l = FNFe->cana.fordia;
    for (int i = 0; i < l.Count(); ++i) {
        Node no = CreateElement(QStringLiteral("forDia"));
        no->SetAttribute(QStringLiteral("dia"), QString::number(l[i]->dia));
        append(no.get(), AddNode(T::tcDe10, QStringLiteral("ZC06"), QStringLiteral("qtde"), 11, 21, 1,
                                 l[i]->qtde.toDouble(), QStringLiteral("Quantidade")));
        r.push_back(std::move(no));
    }
    if (l.Count() > 31)
        wAlerta(QStringLiteral("ZC04"), QStringLiteral("forDia"),
                QStringLiteral("Grupo de Fornecimento diário de cana"), maximo + QStringLiteral("31"));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDeduc() {
    Nodes r;
    const TDeducCollection& l = FNFe->cana.deduc;
    for (int i = 0; i < l.Count(); ++i) {
        Node no = CreateElement(QStringLiteral("deduc"));
        append(no.get(), AddNode(T::tcStr, QStringLiteral("ZC11"), QStringLiteral("xDed"), 1, 60, 1,
                                 l[i]->xDed, QStringLiteral("Descrição da Dedução")));
        append(no.get(), AddNode(T::tcDe2, QStringLiteral("ZC12"), QStringLiteral("vDed"), 1, 15, 1,
                                 l[i]->vDed.toDouble(), QStringLiteral("Valor da Dedução")));
        r.push_back(std::move(no));
    }
    if (l.Count() > 10)
        wAlerta(QStringLiteral("ZC10"), QStringLiteral("deduc"),
                QStringLiteral("Grupo de Deduções – Taxas e Contribuições"), maximo + QStringLiteral("10"));
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

namespace {
template <class Lista> void lerObservacoes(const TRUVeXmlNode* ANode, const char* tag, Lista& lista) {
    lista.Clear();
    for (const TRUVeXmlNode* o : talvex::dfe::filhos(ANode, tag)) {
        auto* item = lista.New();
        if (const TRUVeXmlAttribute* a = o->Attributes().Items(QStringLiteral("xCampo")))
            item->xCampo = a->Content();
        item->xTexto = texto(o, "xTexto");
    }
}
} // namespace

void TNFeXmlReader::LerInfAdic(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TInfAdic& a = FNFe->InfAdic;
    a.infAdFisco = texto(ANode, "infAdFisco");
    a.infCpl = texto(ANode, "infCpl");
    lerObservacoes(ANode, "obsCont", a.obsCont);
    lerObservacoes(ANode, "obsFisco", a.obsFisco);
    a.procRef.Clear();
    for (const TRUVeXmlNode* pr : talvex::dfe::filhos(ANode, "procRef")) {
        TprocRefCollectionItem* item = a.procRef.New();
        bool ok = false;
        item->nProc = texto(pr, "nProc");
        item->indProc = StrToIndicadorProcesso(ok, texto(pr, "indProc"));
        item->tpAto = StrTotpAto(ok, texto(pr, "tpAto"));
    }
}

void TNFeXmlReader::LerInfIntermed(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    FNFe->infIntermed.CNPJ = texto(ANode, "CNPJ");
    FNFe->infIntermed.idCadIntTran = texto(ANode, "idCadIntTran");
}

void TNFeXmlReader::LerExporta(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TExporta& e = FNFe->exporta;
    e.UFembarq = texto(ANode, "UFEmbarq");
    e.xLocEmbarq = texto(ANode, "xLocEmbarq");
    e.UFSaidaPais = texto(ANode, "UFSaidaPais");
    e.xLocExporta = texto(ANode, "xLocExporta");
    e.xLocDespacho = texto(ANode, "xLocDespacho");
}

void TNFeXmlReader::LerCompra(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    FNFe->compra.xNEmp = texto(ANode, "xNEmp");
    FNFe->compra.xPed = texto(ANode, "xPed");
    FNFe->compra.xCont = texto(ANode, "xCont");
}

void TNFeXmlReader::LerCana(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    Tcana& c = FNFe->cana;
    c.safra = texto(ANode, "safra");
    c.ref = texto(ANode, "ref");
    c.qTotMes = decimal(ANode, "qTotMes");
    c.qTotAnt = decimal(ANode, "qTotAnt");
    c.qTotGer = decimal(ANode, "qTotGer");
    c.vFor = talvex::dfe::valor(ANode, "vFor");
    c.vTotDed = talvex::dfe::valor(ANode, "vTotDed");
    c.vLiqFor = talvex::dfe::valor(ANode, "vLiqFor");
    c.fordia.Clear();
    for (const TRUVeXmlNode* f : talvex::dfe::filhos(ANode, "forDia")) {
        TForDiaCollectionItem* item = c.fordia.New();
        // A day without its attribute is a broken supply line, refused like a day that is no number.
        const TRUVeXmlAttribute* a = f->Attributes().Items(QStringLiteral("dia"));
        const QString dia = a ? a->Content().trimmed() : QString();
        bool ok = false;
        item->dia = dia.toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(dia));
        item->qtde = talvex::dfe::valor(f, "qtde");
    }
    c.deduc.Clear();
    for (const TRUVeXmlNode* d : talvex::dfe::filhos(ANode, "deduc")) {
        TDeducCollectionItem* item = c.deduc.New();
        item->xDed = texto(d, "xDed");
        item->vDed = talvex::dfe::valor(d, "vDed");
    }
}
