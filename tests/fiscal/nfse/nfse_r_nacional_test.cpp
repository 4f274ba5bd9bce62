// The national reader: what the writer wrote (DPS of each layout, and the NFS-e around it) reads back into an
// equal note, the kind comes from the root element whatever its prefix, the values the NFS-e leaves to be
// computed, and documents that cannot be read leave the note as it was.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/eruve_exception.h"
#include "provedor_nacional_teste.h"
#include "test_paths.h"

#include "qstring_print.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace leitor_nacional_teste {

using teste::ProvedorNacional;

const TabelaCidades& cidades() {
    static const TabelaCidades t = [] {
        TabelaCidades c;
        c.Carregar(
            QStringLiteral("[3550308]\nNome=São Paulo\nUF=SP\n[3304557]\nNome=Rio de Janeiro\nUF=RJ\n"));
        return c;
    }();
    return t;
}

struct Leitura {
    Leitura() { p.geral.QuebradeLinha = QStringLiteral("\\n"); }
    ProvedorNacional p;
    TNFSe nota;
    bool ler(const QByteArray& xml) {
        TNFSeR_PadraoNacional r(p);
        r.NFSe = &nota;
        r.IniParams = &cidades();
        r.Arquivo = xml;
        return r.LerXml();
    }
};

// A note that fills every group the layouts have.
void preencher(TNFSe& n, TVersaoNFSe v) {
    n.IdentificacaoRps.Numero = QStringLiteral("23");
    n.IdentificacaoRps.Serie = QStringLiteral("1");
    n.DataEmissaoRps = QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30));
    n.Competencia = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    n.verAplic = QStringLiteral("Talvex 1.0");
    n.tpEmit = TtpEmit::teTomador;
    if (v == TVersaoNFSe::ve101)
        n.cMotivoEmisTI = TcMotivoEmisTI::meImportacao;
    n.subst.chSubstda = QStringLiteral("35503081212345678000195000000000007726030000000775");
    n.subst.cMotivo = TcMotivo::cmOutros;
    n.subst.xMotivo = QStringLiteral("Valor informado errado");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("123");
    n.Prestador.RazaoSocial = QStringLiteral("Prestadora Ltda");
    n.Prestador.Endereco.Endereco = QStringLiteral("Rua B");
    n.Prestador.Endereco.Numero = QStringLiteral("1");
    n.Prestador.Endereco.Bairro = QStringLiteral("Centro");
    n.Prestador.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    n.Prestador.Endereco.UF = QStringLiteral("SP");
    n.Prestador.Endereco.CEP = QStringLiteral("01001000");
    n.Prestador.Contato.Email = QStringLiteral("fiscal@prestadora.com.br");
    n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
    n.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisSN;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
    n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909");
    n.Tomador.RazaoSocial = QStringLiteral("Ana & Cia");
    n.Tomador.Endereco.Endereco = QStringLiteral("Rua A");
    n.Tomador.Endereco.Numero = QStringLiteral("10");
    n.Tomador.Endereco.Bairro = QStringLiteral("Centro");
    n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("3304557");
    n.Tomador.Endereco.CEP = QStringLiteral("20010000");
    n.Tomador.Contato.Telefone = QStringLiteral("2133334444");
    TDadosIntermediario& i = n.Intermediario;
    i.Identificacao.Nif = QStringLiteral("A12345");
    i.RazaoSocial = QStringLiteral("Broker Inc");
    i.Endereco.CodigoPais = 2496;
    i.Endereco.CEP = QStringLiteral("10001");
    i.Endereco.xMunicipio = QStringLiteral("New York");
    i.Endereco.UF = QStringLiteral("NY");
    i.Endereco.Endereco = QStringLiteral("5th Avenue");
    i.Endereco.Numero = QStringLiteral("100");
    i.Endereco.Bairro = QStringLiteral("Manhattan");
    TDadosServico& s = n.Servico;
    s.CodigoMunicipio = QStringLiteral("3550308");
    s.ItemListaServico = QStringLiteral("010101");
    s.CodigoTributacaoMunicipio = QStringLiteral("001");
    s.Discriminacao = QStringLiteral("Reparo NFSe de motor");
    s.CodigoNBS = QStringLiteral("123456789");
    s.comExt.mdPrestacao = TmdPrestacao::mpTransfronteirico;
    s.comExt.vincPrest = TvincPrest::vpSemVinculo;
    s.comExt.tpMoeda = 220;
    s.comExt.vServMoeda = 180.25;
    s.comExt.mdic = 1;
    n.ConstrucaoCivil.CodigoObra = QStringLiteral("OBRA-7");
    s.Evento.xNome = QStringLiteral("Feira");
    s.Evento.dtIni = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    s.Evento.dtFim = QDateTime(QDate(2026, 3, 4), QTime(0, 0));
    s.Evento.idAtvEvt = QStringLiteral("EVT1");
    s.infoCompl.idDocTec = QStringLiteral("ART 55");
    s.infoCompl.xInfComp = QStringLiteral("Garantia de 90 dias");
    if (v == TVersaoNFSe::ve101) {
        s.infoCompl.xPed = QStringLiteral("PED-1");
        s.infoCompl.gItemPed.New()->xItemPed = QStringLiteral("item 1");
        s.infoCompl.gItemPed.New()->xItemPed = QStringLiteral("item 2");
    }
    TValores& val = s.Valores;
    val.ValorServicos = 1000;
    val.DescontoIncondicionado = 50;
    for (int k = 0; k < 2; ++k) {
        TDocDeducaoCollectionItem* d = val.DocDeducao.New();
        d->dtEmiDoc = QDateTime(QDate(2026, 2, 1), QTime(0, 0));
        d->tpDedRed = TtpDedRed::drMateriais;
        d->vDedutivelRedutivel = 10;
        d->vDeducaoReducao = 5;
        if (k == 0) {
            d->NFSeMun.cMunNFSeMun = QStringLiteral("3550308");
            d->NFSeMun.nNFSeMun = QStringLiteral("000000000000012");
            d->NFSeMun.cVerifNFSeMun = QStringLiteral("AB12");
        } else {
            d->nDocFisc = QStringLiteral("NF 2");
            d->fornec.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
            d->fornec.RazaoSocial = QStringLiteral("Fornecedora");
        }
    }
    val.tribMun.tribISSQN = TtribISSQN::tiOperacaoTributavel;
    val.tribMun.tpRetISSQN = TtpRetISSQN::trRetidoPeloTomador;
    val.tribMun.pAliq = 2;
    val.tribMun.nProcesso = QStringLiteral("123456789012345678901234567890");
    val.tribMun.tpSusp = TtpSusp::tsProcessoAdm;
    val.tribFed.CST = TCST::cst01;
    val.tribFed.vBCPisCofins = 1000;
    val.tribFed.pAliqPis = 0.65;
    val.tribFed.pAliqCofins = 3;
    val.tribFed.vPis = 6.5;
    val.tribFed.vCofins = 30;
    val.tribFed.tpRetPisCofins = TtpRetPisCofins::trpcRetido;
    val.tribFed.vRetIRRF = 15;
    val.totTrib.pTotTribSN = 6;
}

struct Escrito {
    QByteArray dps, nfse;
};

Escrito escrever(TVersaoNFSe v, const std::function<void(TNFSe&)>& ajuste = {}) {
    ProvedorNacional p;
    p.geral.QuebradeLinha = QStringLiteral("\\n");
    TNFSe n;
    preencher(n, v);
    if (ajuste)
        ajuste(n);
    TNFSeW_PadraoNacional w(p);
    w.NFSe = &n;
    w.VersaoNFSe = v;
    w.CodMunEmit = 3550308;
    w.IniParams = &cidades();
    // The clock time of a new note takes the offset of the issuer's state.
    TTimeZoneConf& zona = RUVeDFeUtil::TimeZoneConfGlobal();
    const TTimeZoneConf antes = zona;
    zona.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    w.GerarXml();
    Escrito e;
    e.dps = w.Document().Xml();
    w.Document().Clear();
    w.Document().SetRoot(w.GerarXmlNFSe());
    e.nfse = w.Document().Xml();
    zona = antes;
    return e;
}

void conferirDPS(const TNFSe& n, TVersaoNFSe v) {
    const bool v101 = v == TVersaoNFSe::ve101;
    // The taker issues the note: its city is cLocEmi, and the identifier's city.
    EXPECT_EQ(n.InfID.ID, QStringLiteral("330455721234567800019500001000000000000023"));
    // The instant with the offset of the issuer's state, whatever the machine's zone.
    EXPECT_EQ(n.DataEmissaoRps, QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30), Qt::OffsetFromUTC, -3 * 3600));
    EXPECT_EQ(n.DataEmissaoRps.offsetFromUtc(), -3 * 3600);
    EXPECT_EQ(n.Competencia.date(), QDate(2026, 3, 1));
    EXPECT_EQ(n.IdentificacaoRps.Numero, QStringLiteral("23"));
    EXPECT_EQ(n.tpEmit, TtpEmit::teTomador);
    if (v101)
        EXPECT_EQ(n.cMotivoEmisTI, TcMotivoEmisTI::meImportacao);
    EXPECT_EQ(n.subst.cMotivo, TcMotivo::cmOutros);
    EXPECT_EQ(n.NfseSubstituida, QStringLiteral("0000000000077"));
    EXPECT_EQ(n.OptanteSN, TOptanteSN::osnOptanteMEEPP);
    EXPECT_EQ(n.RegimeApuracaoSN, TRegimeApuracaoSN::raFederaisSN);
    EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retEstimativa);
    EXPECT_EQ(n.Prestador.Contato.Email, QStringLiteral("fiscal@prestadora.com.br"));
    EXPECT_EQ(n.Tomador.RazaoSocial, QStringLiteral("Ana & Cia"));
    // The city table names the taker's city and gives its state.
    EXPECT_EQ(n.Tomador.Endereco.xMunicipio, QStringLiteral("Rio de Janeiro"));
    EXPECT_EQ(n.Tomador.Endereco.UF, QStringLiteral("RJ"));
    EXPECT_EQ(n.Tomador.Contato.Telefone, QStringLiteral("2133334444"));
    EXPECT_EQ(n.Intermediario.Identificacao.Nif, QStringLiteral("A12345"));
    EXPECT_EQ(n.Intermediario.Endereco.CodigoPais, 2496);
    EXPECT_EQ(n.Intermediario.Endereco.xMunicipio, QStringLiteral("New York"));
    EXPECT_EQ(n.Servico.MunicipioPrestacaoServico, QStringLiteral("São Paulo/SP"));
    EXPECT_EQ(n.Servico.Discriminacao, QStringLiteral("Reparo NFSe de motor"));
    EXPECT_EQ(n.Servico.CodigoNBS, QStringLiteral("123456789"));
    EXPECT_EQ(n.Servico.comExt.mdPrestacao, TmdPrestacao::mpTransfronteirico);
    EXPECT_EQ(n.Servico.comExt.tpMoeda, 220);
    EXPECT_DOUBLE_EQ(n.Servico.comExt.vServMoeda, 180.25);
    EXPECT_EQ(n.ConstrucaoCivil.CodigoObra, QStringLiteral("OBRA-7"));
    EXPECT_EQ(n.Servico.Evento.xNome, QStringLiteral("Feira"));
    EXPECT_EQ(n.Servico.Evento.idAtvEvt, QStringLiteral("EVT1"));
    EXPECT_EQ(n.Servico.Evento.dtFim.date(), QDate(2026, 3, 4));
    EXPECT_EQ(n.Servico.infoCompl.idDocTec, QStringLiteral("ART 55"));
    EXPECT_EQ(n.Servico.infoCompl.gItemPed.Count(), v101 ? 2 : 0);
    const TValores& val = n.Servico.Valores;
    EXPECT_DOUBLE_EQ(val.ValorServicos, 1000);
    EXPECT_DOUBLE_EQ(val.DescontoIncondicionado, 50);
    ASSERT_EQ(val.DocDeducao.Count(), 2);
    EXPECT_EQ(val.DocDeducao[0]->NFSeMun.cVerifNFSeMun, QStringLiteral("AB12"));
    EXPECT_EQ(val.DocDeducao[0]->tpDedRed, TtpDedRed::drMateriais);
    EXPECT_EQ(val.DocDeducao[1]->nDocFisc, QStringLiteral("NF 2"));
    EXPECT_EQ(val.DocDeducao[1]->fornec.Identificacao.CpfCnpj, QStringLiteral("11222333000181"));
    EXPECT_EQ(val.DocDeducao[1]->dtEmiDoc.date(), QDate(2026, 2, 1));
    EXPECT_EQ(val.tribMun.tpRetISSQN, TtpRetISSQN::trRetidoPeloTomador);
    EXPECT_EQ(val.tribMun.tpSusp, TtpSusp::tsProcessoAdm);
    EXPECT_EQ(val.IssRetido, TnfseSituacaoTributaria::stRetencao);
    EXPECT_EQ(val.tribFed.CST, TCST::cst01);
    EXPECT_EQ(val.tribFed.tpRetPisCofins, TtpRetPisCofins::trpcRetido);
    EXPECT_DOUBLE_EQ(val.ValorPis, 6.5);
    EXPECT_DOUBLE_EQ(val.ValorIr, 15);
    EXPECT_DOUBLE_EQ(val.totTrib.pTotTribSN, 6);
    // Pieces of the free text in reading order: the replaced note's key, then the complement.
    EXPECT_TRUE(n.OutrasInformacoes.endsWith(
        QStringLiteral("Chave da NFSe Substituida: 35503081212345678000195000000000007726030000000775\r\n"
                       "Garantia de 90 dias")))
        << qPrintable(n.OutrasInformacoes);
}

TEST(LeitorNacional, WhatTheWriterWroteReadsBack) {
    for (TVersaoNFSe v : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        SCOPED_TRACE(int(v));
        const Escrito e = escrever(v);
        Leitura dps;
        ASSERT_TRUE(dps.ler(e.dps));
        EXPECT_EQ(dps.nota.tpXML, TtpXML::txmlRPS);
        conferirDPS(dps.nota, v);
        // A DPS alone: a retained ISS of no amount, and no computed values.
        EXPECT_DOUBLE_EQ(dps.nota.Servico.Valores.ValorIssRetido, 0);
        EXPECT_DOUBLE_EQ(dps.nota.Servico.Valores.ValorLiquidoNfse, 0);

        Leitura nfse;
        ASSERT_TRUE(nfse.ler(e.nfse)) << e.nfse.constData();
        const TNFSe& n = nfse.nota;
        EXPECT_EQ(n.tpXML, TtpXML::txmlNFSe);
        conferirDPS(n, v);
        ASSERT_EQ(n.infNFSe.ID.size(), 50);
        EXPECT_EQ(n.infNFSe.ID.right(1).toInt(),
                  TNFSeW_PadraoNacional::DigitoModulo11(n.infNFSe.ID.left(49)));
        EXPECT_EQ(n.CodigoVerificacao, n.infNFSe.ID);
        EXPECT_EQ(n.Numero, QStringLiteral("23"));
        EXPECT_EQ(n.infNFSe.xLocEmi, QStringLiteral("Rio de Janeiro"));
        // The writer drops accents, as every writer of the layouts does by default.
        EXPECT_EQ(n.infNFSe.xLocPrestacao, QStringLiteral("Sao Paulo"));
        EXPECT_EQ(n.infNFSe.cStat, 100);
        // The taker issued it: emit is the taker, and the note's provider comes from emit.
        EXPECT_EQ(n.infNFSe.Emit.Identificacao.CpfCnpj, QStringLiteral("12345678909"));
        EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, QStringLiteral("12345678909"));
        // The DPS's dhEmi, not dhProc.
        EXPECT_EQ(n.DataEmissao, n.DataEmissaoRps);
    }
}

// The cases the national system's documents bring, each on a small document.
TEST(LeitorNacional, CasesOfTheLayout) {
    const auto nfse = [](const char* inf, const char* dps = "") {
        return QByteArray("<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\">"
                          "<infNFSe Id=\"NFS3550308212345678000195000000000002326030000000231\">") +
               inf + dps + "</infNFSe></NFSe>";
    };
    const auto dps = [](const char* inf) {
        return QByteArray("<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\">"
                          "<infDPS Id=\"DPS1\">") +
               inf + "</infDPS></DPS>";
    };
    struct Caso {
        const char* nome;
        QByteArray xml;
        std::function<void(const TNFSe&)> conferir;
    };
    const Caso casos[] = {
        {"dhEmi with -03:00 keeps the clock time and its offset",
         dps("<dhEmi>2024-05-01T10:00:00-03:00</dhEmi>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.DataEmissaoRps, QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600));
             EXPECT_EQ(n.DataEmissaoRps.offsetFromUtc(), -3 * 3600);
             EXPECT_EQ(n.DataEmissaoRps.time(), QTime(10, 0));
         }},
        {"dhEmi with Z is that instant", dps("<dhEmi>2024-05-01T13:00:00Z</dhEmi>"),
         [](const TNFSe& n) { EXPECT_EQ(n.DataEmissaoRps, QDateTime(QDate(2024, 5, 1), QTime(13, 0), Qt::UTC)); }},
        {"without a DPS the emission is dhProc", nfse("<dhProc>2024-05-02T08:30:00-04:00</dhProc>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.DataEmissao, QDateTime(QDate(2024, 5, 2), QTime(12, 30), Qt::UTC));
             EXPECT_EQ(n.DataEmissao.time(), QTime(8, 30));
         }},
        {"emit wins over prest",
         nfse("<emit><CNPJ>11111111000191</CNPJ><xNome>Emitente</xNome></emit>",
              "<DPS><infDPS><prest><CNPJ>22222222000191</CNPJ><IM>9</IM></prest></infDPS></DPS>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, QStringLiteral("11111111000191"));
             EXPECT_EQ(n.Prestador.RazaoSocial, QStringLiteral("Emitente"));
             // What emit did not give, prest fills.
             EXPECT_EQ(n.Prestador.IdentificacaoPrestador.InscricaoMunicipal, QStringLiteral("9"));
         }},
        {"cNaoNIF of the provider and the taker",
         dps("<prest><cNaoNIF>2</cNaoNIF></prest><toma><cNaoNIF>1</cNaoNIF><xNome>X</xNome></toma>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Prestador.IdentificacaoPrestador.cNaoNIF, TNaoNIF::tnnNaoExigencia);
             EXPECT_EQ(n.Tomador.IdentificacaoTomador.cNaoNIF, TNaoNIF::tnnDispensado);
         }},
        {"a work abroad fills the work's address only",
         dps("<serv><obra><cObra>1</cObra><end><endExt><cEndPost>1000</cEndPost><xCidade>Lisboa</xCidade>"
             "<xEstProvReg>LX</xEstProvReg></endExt><xLgr>Rua X</xLgr><nro>5</nro><xBairro>B</xBairro></end>"
             "</obra></serv>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.ConstrucaoCivil.Endereco.CEP, QStringLiteral("1000"));
             EXPECT_EQ(n.ConstrucaoCivil.Endereco.xMunicipio, QStringLiteral("Lisboa"));
             EXPECT_EQ(n.ConstrucaoCivil.Endereco.Endereco, QStringLiteral("Rua X"));
             EXPECT_TRUE(n.Prestador.Endereco.xMunicipio.isEmpty());
         }},
        {"indTotTrib missing is yes, 0 is no",
         dps("<valores><vServPrest><vServ>1.00</vServ></vServPrest><trib><tribMun><tribISSQN>1</tribISSQN>"
             "<tpRetISSQN>1</tpRetISSQN></tribMun><totTrib><pTotTribSN>6.00</pTotTribSN></totTrib></trib>"
             "</valores>"),
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.Valores.totTrib.indTotTrib, TindTotTrib::indSim); }},
        {"indTotTrib 0",
         dps("<valores><vServPrest><vServ>1.00</vServ></vServPrest><trib><tribMun><tribISSQN>1</tribISSQN>"
             "<tpRetISSQN>1</tpRetISSQN></tribMun><totTrib><indTotTrib>0</indTotTrib></totTrib></trib>"
             "</valores>"),
         [](const TNFSe& n) { EXPECT_EQ(n.Servico.Valores.totTrib.indTotTrib, TindTotTrib::indNao); }},
        {"the ISS retained by the taker",
         nfse("<valores><vISSQN>47.50</vISSQN><vTotalRet>47.50</vTotalRet><vLiq>902.50</vLiq></valores>",
              "<DPS><infDPS><valores><vServPrest><vServ>1000.00</vServ></vServPrest>"
              "<vDescCondIncond><vDescIncond>50.00</vDescIncond></vDescCondIncond>"
              "<trib><tribMun><tribISSQN>1</tribISSQN><tpRetISSQN>2</tpRetISSQN></tribMun>"
              "<totTrib><indTotTrib>0</indTotTrib></totTrib></trib>"
              "</valores></infDPS></DPS>"),
         [](const TNFSe& n) {
             const TValores& v = n.Servico.Valores;
             EXPECT_DOUBLE_EQ(v.ValorIssRetido, 47.5);
             EXPECT_EQ(v.IssRetido, TnfseSituacaoTributaria::stRetencao);
             EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 902.5);
             EXPECT_DOUBLE_EQ(v.ValorTotalNotaFiscal, 950);
             EXPECT_DOUBLE_EQ(v.RetencoesFederais, 0);
         }},
        {"federal withholdings without totals",
         nfse("<valores><vISSQN>20.00</vISSQN></valores>",
              "<DPS><infDPS><valores><vServPrest><vServ>1000.00</vServ></vServPrest>"
              "<trib><tribMun><tribISSQN>1</tribISSQN><tpRetISSQN>1</tpRetISSQN></tribMun>"
              "<tribFed><piscofins><CST>01</CST><vPis>6.50</vPis><vCofins>30.00</vCofins>"
              "<tpRetPisCofins>3</tpRetPisCofins></piscofins><vRetCP>11.00</vRetCP>"
              "<vRetIRRF>15.00</vRetIRRF><vRetCSLL>10.00</vRetCSLL></tribFed>"
              "<totTrib><indTotTrib>0</indTotTrib></totTrib></trib>"
              "</valores></infDPS></DPS>"),
         [](const TNFSe& n) {
             const TValores& v = n.Servico.Valores;
             // A non-retained ISS is not taken off the net value.
             EXPECT_EQ(v.IssRetido, TnfseSituacaoTributaria::stNormal);
             EXPECT_DOUBLE_EQ(v.ValorIssRetido, 0);
             EXPECT_DOUBLE_EQ(v.RetencoesFederais, 72.5);
             EXPECT_DOUBLE_EQ(v.ValorLiquidoNfse, 927.5);
         }},
        {"the provider's line break in the description and the complement",
         dps("<serv><cServ><cTribNac>010101</cTribNac><xDescServ>Primeira\\nSegunda</xDescServ></cServ>"
             "<infoCompl><xInfComp>Uma\\nDuas</xInfComp></infoCompl></serv>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Servico.Discriminacao, QStringLiteral("Primeira\r\nSegunda"));
             EXPECT_EQ(n.OutrasInformacoes, QStringLiteral("Uma\r\nDuas"));
         }},
        {"an empty complement adds nothing to the free text",
         nfse("<valores><vLiq>1.00</vLiq><xOutInf>Obs</xOutInf></valores>",
              "<DPS><infDPS><serv><infoCompl><xInfComp/></infoCompl></serv></infDPS></DPS>"),
         [](const TNFSe& n) { EXPECT_EQ(n.OutrasInformacoes, QStringLiteral("Obs")); }},
        {"\"NFSe \" in a DPS's description",
         dps("<serv><cServ><xDescServ>Emissao de NFSe e boleto</xDescServ></cServ></serv>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.tpXML, TtpXML::txmlRPS);
             EXPECT_EQ(n.Servico.Discriminacao, QStringLiteral("Emissao de NFSe e boleto"));
         }},
        {"a bare & in a name", dps("<toma><CPF>12345678909</CPF><xNome>Ana & Cia</xNome></toma>"),
         [](const TNFSe& n) { EXPECT_EQ(n.Tomador.RazaoSocial, QStringLiteral("Ana & Cia")); }},
        {"an answer wrapping the NFS-e",
         "<CompNfse><Nfse><infNFSe Id=\"NFS35\"><nNFSe>77</nNFSe></infNFSe></Nfse></CompNfse>",
         [](const TNFSe& n) {
             EXPECT_EQ(n.tpXML, TtpXML::txmlNFSe);
             EXPECT_EQ(n.Numero, QStringLiteral("77"));
             EXPECT_EQ(n.infNFSe.ID, QStringLiteral("35"));
         }},
        {"a toll of the first layout",
         dps("<serv><explRod><categVeic>02</categVeic><nEixos>3</nEixos><rodagem>2</rodagem>"
             "<sentido>1</sentido><placa>ABC1234</placa><codAcessoPed>A123456789</codAcessoPed>"
             "<codContrato>C001</codContrato></explRod></serv>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Servico.ExplRod.nEixos, 3);
             EXPECT_EQ(n.Servico.ExplRod.rodagem, Trodagem::trDupla);
             EXPECT_EQ(n.Servico.ExplRod.placa, QStringLiteral("ABC1234"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Leitura l;
        ASSERT_TRUE(l.ler(c.xml));
        c.conferir(l.nota);
    }
}

TEST(LeitorNacional, KindFromTheRootWhateverThePrefix) {
    // Every element under the prefix "nfse:".
    QString texto = QString::fromUtf8(escrever(TVersaoNFSe::ve101).nfse);
    texto.replace(QRegularExpression(QStringLiteral("<(/?)([A-Za-z])")), QStringLiteral("<\\1nfse:\\2"));
    texto.replace(QStringLiteral("xmlns="), QStringLiteral("xmlns:nfse="));
    Leitura l;
    ASSERT_TRUE(l.ler(texto.toUtf8()));
    EXPECT_EQ(l.nota.tpXML, TtpXML::txmlNFSe);
    EXPECT_EQ(l.nota.IdentificacaoRps.Numero, QStringLiteral("23"));
    EXPECT_EQ(l.nota.Tomador.RazaoSocial, QStringLiteral("Ana & Cia"));
}

// A document that cannot be read says why and leaves the note as it was.
TEST(LeitorNacional, UnreadableDocumentsLeaveTheNote) {
    const char* ruins[] = {
        "<Rps><x/></Rps>",
        "<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><nNFSe>1</nNFSe></NFSe>",
        "<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><outro/></DPS>",
        "<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infDPS><nDPS>9</nDPS><tpEmit>7</tpEmit></infDPS></DPS>",
        "<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infDPS><nDPS>9</nDPS><valores><vServPrest>"
        "<vServ>mil</vServ></vServPrest></valores></infDPS></DPS>",
        "<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infDPS><nDPS>9</nDPS><cMotivoEmisTI>8</cMotivoEmisTI>"
        "</infDPS></DPS>",
        "<DPS><infDPS><nDPS>9",
    };
    for (const char* xml : ruins) {
        SCOPED_TRACE(xml);
        Leitura l;
        l.nota.IdentificacaoRps.Numero = QStringLiteral("5");
        l.nota.Servico.Valores.ValorServicos = 10;
        l.nota.Servico.Valores.DocDeducao.New()->nDoc = QStringLiteral("D");
        EXPECT_THROW(l.ler(xml), ERUVeException);
        EXPECT_EQ(l.nota.IdentificacaoRps.Numero, QStringLiteral("5"));
        EXPECT_DOUBLE_EQ(l.nota.Servico.Valores.ValorServicos, 10);
        EXPECT_EQ(l.nota.Servico.Valores.DocDeducao.Count(), 1);
    }
}

// What the schema does not let a document hold is refused, naming the element and the text it holds: never a
// zero, the zero date, the first code or the machine's time zone in its place.
TEST(LeitorNacional, RefusalsNameTheElementAndItsText) {
    const auto dps = [](const char* inf, const char* ns = "http://www.sped.fazenda.gov.br/nfse") {
        return QByteArray("<DPS xmlns=\"") + ns + "\" versao=\"1.01\"><infDPS Id=\"DPS1\"><nDPS>9</nDPS>" + inf +
               "</infDPS></DPS>";
    };
    const char* trib = "<trib><tribMun><tribISSQN>1</tribISSQN><tpRetISSQN>1</tpRetISSQN></tribMun>"
                       "<totTrib><indTotTrib>0</indTotTrib></totTrib></trib>";
    const QByteArray vServ = QByteArray("<valores><vServPrest><vServ>%1</vServ></vServPrest>") + trib + "</valores>";
    struct Caso {
        QByteArray xml;
        const char* elemento;
        const char* texto;
    };
    const Caso casos[] = {
        {dps("", "http://www.portalfiscal.inf.br/nfe"), "DPS", "http://www.portalfiscal.inf.br/nfe"},
        {dps("", "http://www.sped.fazenda.gov.br/nfse/outro"), "DPS", "http://www.sped.fazenda.gov.br/nfse/outro"},
        {dps("<valores/>"), "valores/vServPrest", "ausente"},
        {dps("<valores><vServPrest/></valores>"), "vServPrest/vServ", "ausente"},
        {dps(QByteArray(vServ).replace("%1", "").constData()), "vServ", "''"},
        {dps(QByteArray(vServ).replace("%1", "1.000,50").constData()), "vServ", "'1.000,50'"},
        {dps(QByteArray(vServ).replace("%1", "174,38").constData()), "vServ", "'174,38'"},
        {dps("<valores><vServPrest><vServ>1.00</vServ></vServPrest><trib><tribMun><tribISSQN/>"
             "<tpRetISSQN>1</tpRetISSQN></tribMun><totTrib><indTotTrib>0</indTotTrib></totTrib></trib></valores>"),
         "tribISSQN", "''"},
        {dps("<dhEmi>2026-03-05T10:20:30</dhEmi>"), "dhEmi", "'2026-03-05T10:20:30'"},
        {dps("<dhEmi></dhEmi>"), "dhEmi", "''"},
        {dps("<dhEmi>05/03/2026 10:20</dhEmi>"), "dhEmi", "'05/03/2026 10:20'"},
        {dps("<tpEmit></tpEmit>"), "tpEmit", "''"},
        {dps("<dCompet></dCompet>"), "dCompet", "''"},
        {"<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infNFSe Id=\"NFS1\"><dhProc>2026-03-05T10:21:00"
         "</dhProc></infNFSe></NFSe>",
         "dhProc", "'2026-03-05T10:21:00'"},
        {"<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\"><infNFSe Id=\"NFS1\"><cStat></cStat></infNFSe></NFSe>",
         "cStat", "''"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.xml.constData());
        Leitura l;
        l.nota.Servico.Valores.ValorServicos = 10;
        try {
            l.ler(c.xml);
            ADD_FAILURE() << "read without a refusal";
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.elemento))) << qPrintable(e.Message());
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.texto))) << qPrintable(e.Message());
        }
        EXPECT_DOUBLE_EQ(l.nota.Servico.Valores.ValorServicos, 10);
    }
}

TEST(LeitorNacional, SecondReadingReplacesTheListsAndTheFreeText) {
    Leitura l;
    const QByteArray xml = escrever(TVersaoNFSe::ve101).nfse;
    ASSERT_TRUE(l.ler(xml));
    const QString outras = l.nota.OutrasInformacoes;
    ASSERT_TRUE(l.ler(xml));
    EXPECT_EQ(l.nota.Servico.Valores.DocDeducao.Count(), 2);
    EXPECT_EQ(l.nota.Servico.infoCompl.gItemPed.Count(), 2);
    EXPECT_EQ(l.nota.OutrasInformacoes, outras);
}

// The documents the tests ship: a signed DPS of each layout and an issued NFS-e holding the later one, both
// signatures verified by a tool of their own, each read into the note its writer started from.
TEST(LeitorNacional, ShippedDocumentsVerifyAndReadBack) {
    const QString ns = QString::fromLatin1(teste::kNamespaceNFSe);
    struct Caso {
        const char* arquivo;
        TVersaoNFSe versao;
        TtpXML tipo;
        QStringList assinaturas; // xmlsec1's arguments for each signature
    };
    const Caso casos[] = {
        {"dps_v1.00.xml", TVersaoNFSe::ve100, TtpXML::txmlRPS, {ns + QStringLiteral(":infDPS")}},
        {"dps_v1.01.xml", TVersaoNFSe::ve101, TtpXML::txmlRPS, {ns + QStringLiteral(":infDPS")}},
        {"nfse_v1.01.xml",
         TVersaoNFSe::ve101,
         TtpXML::txmlNFSe,
         {ns + QStringLiteral(":infNFSe"), ns + QStringLiteral(":infDPS")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString caminho =
            talvex::test::fixturePath(QStringLiteral("nfse/nacional/") + QLatin1String(c.arquivo));
        for (const QString& elemento : c.assinaturas) {
            const QString no = elemento.endsWith(QLatin1String("infNFSe"))
                                   ? QStringLiteral("/*/*[local-name()='Signature']")
                                   : QStringLiteral("//*[local-name()='DPS']/*[local-name()='Signature']");
            EXPECT_EQ(QProcess::execute(QStringLiteral("xmlsec1"),
                                        {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                                         QStringLiteral("--id-attr:Id"), elemento,
                                         QStringLiteral("--node-xpath"), no, caminho}),
                      0)
                << qPrintable(elemento);
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        Leitura l;
        ASSERT_TRUE(l.ler(f.readAll()));
        EXPECT_EQ(l.nota.tpXML, c.tipo);
        conferirDPS(l.nota, c.versao);
        if (c.tipo == TtpXML::txmlRPS) {
            // Written again from what was read: the shipped DPS without its signature.
            TTimeZoneConf& zona = RUVeDFeUtil::TimeZoneConfGlobal();
            const TTimeZoneConf antes = zona;
            zona.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
            TNFSeW_PadraoNacional w(l.p);
            w.NFSe = &l.nota;
            w.VersaoNFSe = c.versao;
            w.CodMunEmit = 3550308;
            w.GerarXml();
            zona = antes;
            f.seek(0);
            QString esperado = QString::fromUtf8(f.readAll());
            esperado.remove(QRegularExpression(QStringLiteral("<Signature .*</Signature>")));
            const QString escrito = QString::fromUtf8(w.Document().Xml());
            EXPECT_EQ(escrito.section(QStringLiteral("?>"), 1).trimmed(),
                      esperado.section(QStringLiteral("?>"), 1).trimmed());
        }
        if (c.tipo == TtpXML::txmlNFSe) {
            EXPECT_EQ(l.nota.infNFSe.xTribNac, QStringLiteral("Análise e desenvolvimento de sistemas"));
            EXPECT_EQ(l.nota.Servico.xItemListaServico, l.nota.infNFSe.xTribNac);
            EXPECT_EQ(l.nota.infNFSe.procEmi, TprocEmi::peWebService);
        }
    }
}

} // namespace leitor_nacional_teste
