// The ide group: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
using dfe_util::onlyDigits;

namespace {
const QString maximoOcorrencias =
    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarIde() {
    const TIde& ide = FNFe->Ide;
    const bool v300 = FVersao >= 300, v400 = FVersao >= 400;
    Node no = CreateElement(QStringLiteral("ide"));
    TRUVeXmlNode* p = no.get();
    const auto add = [&](T tipo, const char* id, const char* tag, int min, int max, int occ,
                         const QVariant& v, const char* descricao) {
        append(p, AddNode(tipo, QLatin1String(id), QLatin1String(tag), min, max, occ, v,
                          QString::fromUtf8(descricao)));
    };

    add(T::tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
    if (!nfe_servicos::validarCodigoUF(ide.cUF))
        wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                QStringLiteral("Conteúdo inválido"));
    // The code as it stands in the key, so that a zero code asked for with -2 is written as eight zeros.
    add(T::tcInt, "B03", "cNF", 8, 8, 1, FpChaveNFe.mid(35, 8).toInt(), "Código do Documento Fiscal");
    add(T::tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
    if (!v400)
        add(T::tcStr, "B05", "indPag", 1, 1, 1, indPagToStr(ide.indPag), "Indicador da forma de pagamento");
    add(T::tcInt, "B06", "mod", 2, 2, 1, ide.modelo, "Modelo do Documento Fiscal");
    add(T::tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
    add(T::tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Numero do Documento Fiscal");
    if (v300) {
        add(T::tcStr, "B09", "dhEmi", 25, 25, 1, dataHoraComOffset(ide.dEmi), "Data de emissão");
        if (ide.modelo == 55 && ide.dSaiEnt.isValid())
            add(T::tcStr, "B10", "dhSaiEnt", 25, 25, 0, dataHoraComOffset(ide.dSaiEnt),
                "Data de saída ou entrada da mercadoria/produto");
    } else {
        add(T::tcDat, "B09", "dEmi", 10, 10, 1, ide.dEmi.date(), "Data de emissão");
        add(T::tcDat, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt.date(),
            "Data de saída ou entrada da mercadoria/produto");
        if (ide.dSaiEnt.isValid())
            add(T::tcHor, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt,
                "Hora de saída ou entrada da mercadoria/produto");
    }
    add(T::tcDat, "B09", "dPrevEntrega", 10, 10, 0, ide.dPrevEntrega, "Data de previsão de entrega");
    add(T::tcStr, "B11", "tpNF", 1, 1, 1, RUVeDFeConversao::TpNFToStr(ide.tpNF), "Tipo do Documento Fiscal");
    if (v300)
        add(T::tcStr, "B11a", "idDest", 1, 1, 1, DestinoOperacaoToStr(ide.idDest), "Destino da Operação");
    add(T::tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG");
    if (!nfe_servicos::validarMunicipio(ide.cMunFG))
        wAlerta(QStringLiteral("B12"), QStringLiteral("cMunFG"), QStringLiteral("Código do Município FG"),
                QStringLiteral("Conteúdo inválido"));
    if (ide.cMunFGIBS > 0) {
        const QString d = QStringLiteral("Código do Município de consumo, fato gerador do IBS / CBS");
        append(p, AddNode(T::tcInt, QStringLiteral("B12a"), QStringLiteral("cMunFGIBS"), 7, 7, 0,
                          ide.cMunFGIBS, d));
        if (!nfe_servicos::validarMunicipio(ide.cMunFGIBS))
            wAlerta(QStringLiteral("B12"), QStringLiteral("cMunFGIBS"), d,
                    QStringLiteral("Conteúdo inválido"));
    }
    if (!v300)
        append(p, GerarNFref());
    add(T::tcStr, "B21", "tpImp", 1, 1, 1, RUVeDFeConversao::TpImpToStr(ide.tpImp),
        "Formato de Impressão do Documento Auxiliar");
    add(T::tcStr, "B22", "tpEmis", 1, 1, 1, RUVeDFeConversao::TpEmisToStr(ide.tpEmis), "Tipo de Emissão");
    add(T::tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    add(T::tcStr, "B24", "tpAmb", 1, 1, 1, RUVeDFeConversao::TpAmbToStr(ide.tpAmb),
        "Identificação do Ambiente");
    add(T::tcStr, "B25", "finNFe", 1, 1, 1, FinalidadeNFeToStr(ide.finNFe), "Finalidade de emissão da NFe");
    if (v400 && ide.finNFe == TDFeFinalidadeNFe::fnDebito)
        add(T::tcStr, "B25a", "tpNFDebito", 2, 2, 0, tpNFDebitoToStr(ide.tpNFDebito),
            "Tipo de Nota de Débito");
    if (v400 && ide.finNFe == TDFeFinalidadeNFe::fnCredito)
        add(T::tcStr, "B25b", "tpNFCredito", 2, 2, 0, tpNFCreditoToStr(ide.tpNFCredito),
            "Tipo de Nota de Crédito");
    if (v300) {
        add(T::tcStr, "B25a", "indFinal", 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
            "Indicador de Operação com Consumidor Final");
        add(T::tcStr, "B25b", "indPres", 1, 1, 1, PresencaCompradorToStr(ide.indPres),
            "Indicador de Presença do Consumidor Final");
    }
    if (v400)
        add(T::tcStr, "B25b", "indIntermed", 1, 1, 0, IndIntermedToStr(ide.indIntermed),
            "Indicador de Intermediador/marketplace");
    add(T::tcStr, "B26", "procEmi", 1, 1, 1, RUVeDFeConversao::ProcEmiToStr(ide.procEmi),
        "Processo de emissão do DF-e");
    add(T::tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão");
    if (ide.dhCont.isValid() || !ide.xJust.isEmpty()) {
        if (v300)
            add(T::tcStr, "B28", "dhCont", 25, 25, 1, dataHoraComOffset(ide.dhCont),
                "Data e Hora da entrada em contingência");
        else
            add(T::tcStr, "B28", "dhCont", 19, 19, 1,
                (ide.dhCont.isValid() ? ide.dhCont : QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
                    .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")),
                "Data e Hora da entrada em contingência");
        add(T::tcStr, "B29", "xJust", 1, 256, 1, ide.xJust, "Justificativa da entrada em contingência");
    }
    if (v300)
        append(p, GerarNFref());
    append(p, GerargCompraGov());
    append(p, GerargPagAntecipado());
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarNFref() {
    Nodes r;
    const TNFrefCollection& refs = FNFe->Ide.NFref;
    for (int i = 0; i < refs.Count(); ++i) {
        Node ref = CreateElement(QStringLiteral("NFref"));
        const TNFrefCollectionItem& e = *refs[i];
        if (!e.refNFe.isEmpty())
            append(ref.get(), GerarRefNFe(i));
        else if (!e.refNFeSig.isEmpty())
            append(ref.get(), GerarRefNFe(i));
        if (e.RefNF.nNF > 0)
            append(ref.get(), GerarRefNF(i));
        if (e.RefNFP.nNF > 0)
            append(ref.get(), GerarRefNFP(i));
        if (!e.refCTe.isEmpty())
            append(ref.get(), GerarRefCTe(i));
        if (!e.RefECF.nCOO.isEmpty())
            append(ref.get(), GerarRefECF(i));
        r.push_back(std::move(ref));
    }
    if (refs.Count() > 999)
        wAlerta(QStringLiteral("B12a"), QStringLiteral("NFref"),
                QStringLiteral("Quantidade de Documento Fiscal"), maximoOcorrencias + QStringLiteral("999"));
    return r;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarRefNFe(int i) {
    const TNFrefCollectionItem& e = *FNFe->Ide.NFref[i];
    const QString d = QStringLiteral("Chave de acesso das NF-e referenciadas");
    if (e.refNFe.isEmpty())
        return AddNode(T::tcEsp, QStringLiteral("B13"), QStringLiteral("refNFeSig"), 44, 44, 1,
                       onlyDigits(e.refNFeSig), d);
    Node n = AddNode(T::tcEsp, QStringLiteral("B13"), QStringLiteral("refNFe"), 44, 44, 1,
                     onlyDigits(e.refNFe), d);
    if (!nfe_servicos::validarChave(e.refNFe))
        wAlerta(QStringLiteral("B13"), QStringLiteral("refNFe"), d, QStringLiteral("Conteúdo inválido"));
    return n;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarRefNF(int i) {
    const TRefNF& r = FNFe->Ide.NFref[i]->RefNF;
    Node no = CreateElement(QStringLiteral("refNF"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcInt, QStringLiteral("B15"), QStringLiteral("cUF"), 2, 2, 1, r.cUF,
                      QStringLiteral("Código IBGE da UF")));
    if (!nfe_servicos::validarCodigoUF(r.cUF))
        wAlerta(QStringLiteral("B15"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                QStringLiteral("Conteúdo inválido"));
    append(p, AddNode(T::tcEsp, QStringLiteral("B16"), QStringLiteral("AAMM"), 4, 4, 1, r.AAMM,
                      QStringLiteral("Ano e Mês")));
    if (!nfe_servicos::validarAAMM(r.AAMM))
        wAlerta(QStringLiteral("B16"), QStringLiteral("AAMM"), QStringLiteral("Ano e Mês"),
                QStringLiteral("Periodo inválido"));
    append(p, AddNodeCNPJ(QStringLiteral("B17"), r.CNPJ, 1058, true));
    append(p, AddNode(T::tcInt, QStringLiteral("B18"), QStringLiteral("mod"), 2, 2, 1, r.modelo,
                      QStringLiteral("Modelo do Documento Fiscal")));
    if (!nfe_servicos::validarModeloRefNF(r.modelo, FNFe->infNFe.Versao))
        wAlerta(QStringLiteral("B18"), QStringLiteral("mod"), QStringLiteral("Modelo do Documento Fiscal"),
                QStringLiteral("Modelo de documento inválido"));
    append(p, AddNode(T::tcInt, QStringLiteral("B19"), QStringLiteral("serie"), 1, 3, 1, r.serie,
                      QStringLiteral("Série do Documento Fiscal")));
    append(p, AddNode(T::tcInt, QStringLiteral("B20"), QStringLiteral("nNF"), 1, 9, 1, r.nNF,
                      QStringLiteral("Numero do Documento Fiscal")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarRefNFP(int i) {
    const TRefNFP& r = FNFe->Ide.NFref[i]->RefNFP;
    Node no = CreateElement(QStringLiteral("refNFP"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcInt, QStringLiteral("B20b"), QStringLiteral("cUF"), 2, 2, 1, r.cUF,
                      QStringLiteral("Código IBGE da UF")));
    if (!nfe_servicos::validarCodigoUF(r.cUF))
        wAlerta(QStringLiteral("B20b"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                QStringLiteral("Conteúdo inválido"));
    append(p, AddNode(T::tcEsp, QStringLiteral("B20c"), QStringLiteral("AAMM"), 4, 4, 1, r.AAMM,
                      QStringLiteral("Ano e Mês")));
    if (!nfe_servicos::validarAAMM(r.AAMM))
        wAlerta(QStringLiteral("B20c"), QStringLiteral("AAMM"), QStringLiteral("Ano e Mês"),
                QStringLiteral("Periodo inválido"));
    append(p, AddNodeCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), r.CNPJCPF, true, true));
    append(p, AddNode(T::tcStr, QStringLiteral("B20f"), QStringLiteral("IE"), 1, 14, 1, r.IE,
                      QStringLiteral("Inscrição Estadual")));
    append(p, AddNode(T::tcInt, QStringLiteral("B20f"), QStringLiteral("mod"), 2, 2, 1,
                      r.modelo.trimmed().toInt(), QStringLiteral("Modelo do Documento Fiscal")));
    append(p, AddNode(T::tcInt, QStringLiteral("B20g"), QStringLiteral("serie"), 1, 3, 1, r.serie,
                      QStringLiteral("Série do Documento Fiscal")));
    append(p, AddNode(T::tcInt, QStringLiteral("B20h"), QStringLiteral("nNF"), 1, 9, 1, r.nNF,
                      QStringLiteral("Numero do Documento Fiscal")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarRefCTe(int i) {
    const QString& chave = FNFe->Ide.NFref[i]->refCTe;
    const QString d = QStringLiteral("Chave de acesso do CT-e referenciado");
    Node n =
        AddNode(T::tcEsp, QStringLiteral("B20i"), QStringLiteral("refCTe"), 44, 44, 1, onlyDigits(chave), d);
    if (!nfe_servicos::validarChave(chave))
        wAlerta(QStringLiteral("B20i"), QStringLiteral("refCTe"), d, QStringLiteral("Conteúdo inválido"));
    return n;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarRefECF(int i) {
    const TRefECF& r = FNFe->Ide.NFref[i]->RefECF;
    Node no = CreateElement(QStringLiteral("refECF"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcStr, QStringLiteral("B20k"), QStringLiteral("mod"), 2, 2, 1,
                      ECFModRefToStr(r.modelo), QStringLiteral("Modelo do Documento Fiscal")));
    append(p, AddNode(T::tcInt, QStringLiteral("B20l"), QStringLiteral("nECF"), 3, 3, 1,
                      r.nECF.trimmed().toInt(), QStringLiteral("Número de ordem seqüencial do ECF")));
    append(p, AddNode(T::tcInt, QStringLiteral("B20m"), QStringLiteral("nCOO"), 6, 6, 1,
                      r.nCOO.trimmed().toInt(),
                      QStringLiteral("Número do Contador de Ordem de Operação - COO")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerargCompraGov() {
    const TgCompraGov& g = FNFe->Ide.gCompraGov;
    if (g.tpEnteGov == TtpEnteGov::tcgNenhum || g.tpOperGov == TtpOperGov::togNenhum)
        return nullptr;
    Node no = CreateElement(QStringLiteral("gCompraGov"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcStr, QStringLiteral("B32"), QStringLiteral("tpEnteGov"), 1, 1, 1,
                      tpEnteGovToStr(g.tpEnteGov), QStringLiteral("Tipo de Ente governamental")));
    append(p, AddNode(T::tcDe4, QStringLiteral("B33"), QStringLiteral("pRedutor"), 1, 7, 1, g.pRedutor,
                      QStringLiteral("Percentual de redução de aliquota em compra governamental")));
    append(p,
           AddNode(T::tcStr, QStringLiteral("B34"), QStringLiteral("tpOperGov"), 1, 1, 1,
                   tpOperGovToStr(g.tpOperGov), QStringLiteral("Tipo de Operação com o ente governamental")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerargPagAntecipado() {
    const TgPagAntecipadoCollection& l = FNFe->Ide.gPagAntecipado;
    if (l.Count() == 0)
        return nullptr;
    const QString d = QStringLiteral("Chave de acesso das NF-e referenciadas");
    Node no = CreateElement(QStringLiteral("gPagAntecipado"));
    for (int i = 0; i < l.Count(); ++i)
        append(no.get(), AddNode(T::tcStr, QStringLiteral("BB02"), QStringLiteral("refNFe"), 44, 44, 1,
                                 l[i]->refNFe, d));
    if (l.Count() >= 100)
        wAlerta(QStringLiteral("BB02"), QStringLiteral("refNFe"), d,
                maximoOcorrencias + QStringLiteral("99"));
    return no;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

void TNFeXmlReader::LerIde(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TIde& ide = FNFe->Ide;
    const bool v300 = FVersao >= 300, v400 = FVersao >= 400;
    bool ok = false;
    ide.cUF = inteiro(ANode, "cUF");
    ide.cNF = inteiro(ANode, "cNF");
    // A zero code is kept as a zero code when the document is written again.
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = texto(ANode, "natOp");
    ide.indPag = StrToindPag(texto(ANode, "indPag"));
    ide.modelo = inteiro(ANode, "mod");
    ide.serie = inteiro(ANode, "serie");
    ide.nNF = inteiro(ANode, "nNF");
    if (v300) {
        ide.dEmi = dataHora(ANode, "dhEmi");
        ide.dSaiEnt = dataHora(ANode, "dhSaiEnt");
    } else {
        const QDate emi = data(ANode, "dEmi"), saiEnt = data(ANode, "dSaiEnt");
        ide.dEmi = emi.isValid() ? QDateTime(emi, QTime(0, 0)) : QDateTime();
        ide.dSaiEnt = saiEnt.isValid() ? QDateTime(saiEnt, QTime(0, 0)) : QDateTime();
        ide.hSaiEnt = hora(ANode, "hSaiEnt");
    }
    ide.dPrevEntrega = data(ANode, "dPrevEntrega");
    ide.tpNF = RUVeDFeConversao::StrToTpNF(ok, texto(ANode, "tpNF"));
    if (v300)
        ide.idDest = StrToDestinoOperacao(ok, texto(ANode, "idDest"));
    ide.cMunFG = inteiro(ANode, "cMunFG");
    ide.cMunFGIBS = inteiro(ANode, "cMunFGIBS");
    ide.tpImp = RUVeDFeConversao::StrToTpImp(ok, texto(ANode, "tpImp"));
    ide.tpEmis = RUVeDFeConversao::StrToTpEmis(ok, texto(ANode, "tpEmis"));
    ide.cDV = inteiro(ANode, "cDV");
    ide.tpAmb = RUVeDFeConversao::StrToTpAmb(ok, texto(ANode, "tpAmb"));
    ide.finNFe = StrToFinalidadeNFe(ok, texto(ANode, "finNFe"));
    if (v400) {
        ide.tpNFDebito = StrTotpNFDebito(texto(ANode, "tpNFDebito"));
        ide.tpNFCredito = StrTotpNFCredito(texto(ANode, "tpNFCredito"));
    }
    if (v300) {
        ide.indFinal = StrToConsumidorFinal(ok, texto(ANode, "indFinal"));
        ide.indPres = StrToPresencaComprador(ok, texto(ANode, "indPres"));
    }
    if (v400)
        ide.indIntermed = StrToIndIntermed(ok, texto(ANode, "indIntermed"));
    ide.procEmi = RUVeDFeConversao::StrToProcEmi(ok, texto(ANode, "procEmi"));
    ide.verProc = texto(ANode, "verProc");
    ide.dhCont = dataHora(ANode, "dhCont");
    ide.xJust = texto(ANode, "xJust");
    for (const TRUVeXmlNode* ref : talvex::dfe::filhos(ANode, "NFref"))
        LerNFref(ref);
    LergCompraGov(filho(ANode, "gCompraGov"));
    if (const TRUVeXmlNode* pag = filho(ANode, "gPagAntecipado")) {
        for (const TRUVeXmlNode* ref : talvex::dfe::filhos(pag, "refNFe"))
            ide.gPagAntecipado.New()->refNFe = ref->Content();
    }
}

void TNFeXmlReader::LerNFref(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TNFrefCollectionItem& e = *FNFe->Ide.NFref.New();
    e.refNFe = texto(ANode, "refNFe");
    e.refNFeSig = texto(ANode, "refNFeSig");
    e.refCTe = texto(ANode, "refCTe");
    if (const TRUVeXmlNode* r = filho(ANode, "refNF")) {
        e.RefNF.cUF = inteiro(r, "cUF");
        e.RefNF.AAMM = texto(r, "AAMM");
        e.RefNF.CNPJ = texto(r, "CNPJ");
        e.RefNF.modelo = inteiro(r, "mod");
        e.RefNF.serie = inteiro(r, "serie");
        e.RefNF.nNF = inteiro(r, "nNF");
    }
    if (const TRUVeXmlNode* r = filho(ANode, "refNFP")) {
        e.RefNFP.cUF = inteiro(r, "cUF");
        e.RefNFP.AAMM = texto(r, "AAMM");
        e.RefNFP.CNPJCPF = ObterCNPJCPF(r);
        e.RefNFP.IE = texto(r, "IE");
        e.RefNFP.modelo = QString::number(inteiro(r, "mod"));
        e.RefNFP.serie = inteiro(r, "serie");
        e.RefNFP.nNF = inteiro(r, "nNF");
    }
    if (const TRUVeXmlNode* r = filho(ANode, "refECF")) {
        bool ok = false;
        e.RefECF.modelo = StrToECFModRef(ok, texto(r, "mod"));
        e.RefECF.nECF = texto(r, "nECF");
        e.RefECF.nCOO = texto(r, "nCOO");
    }
}

void TNFeXmlReader::LergCompraGov(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TgCompraGov& g = FNFe->Ide.gCompraGov;
    g.tpEnteGov = StrTotpEnteGov(texto(ANode, "tpEnteGov"));
    g.pRedutor = decimal(ANode, "pRedutor");
    g.tpOperGov = StrTotpOperGov(texto(ANode, "tpOperGov"));
}
