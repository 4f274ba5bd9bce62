/*
 * Pins how the invoice object TNFSe behaves: the values a fresh one holds, what Clear resets and
 * what it keeps, and how LinkNFSe turns a URL template into a finished link. Each test builds its
 * own invoice, so no state passes from one to the next. NaturezaOperacao, OptanteSimplesNacional
 * and SituacaoNfse must come back from Clear with the same values the defaults test expects of a
 * new invoice, so a changed default touches both tests. In the link test data also flows
 * backwards, from the invoice into the caller's TLinkNFSeParam.
 */
#include "fiscal/nfse/nfse_class.h"

#include <gtest/gtest.h>

using namespace talvex::nfse;

namespace {

TEST(NFSeClass, ANewInvoiceStartsWithTheDefaultsOfEveryGroup) {
    TNFSe n;
    EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
    EXPECT_EQ(n.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retNenhum);
    EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
    EXPECT_EQ(n.OptanteMEISimei, TnfseSimNao::snNao);
    EXPECT_EQ(n.IncentivadorCultural, TnfseSimNao::snNao);
    EXPECT_EQ(n.Producao, TnfseSimNao::snSim);
    EXPECT_EQ(n.DeducaoMateriais, TnfseSimNao::snSim);
    EXPECT_EQ(n.StatusRps, TStatusRPS::srNormal);
    EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snNormal);
    EXPECT_EQ(n.TipoEmissao, TTipoEmissao::teNormalNFSe);
    EXPECT_EQ(n.EmpreitadaGlobal, TEmpreitadaGlobal::EgOutros);
    EXPECT_EQ(n.Canhoto, TnfseCanhoto::tcNenhum);
    EXPECT_EQ(n.LogradouLocalPrestacaoServico, TLogradouroLocalPrestacaoServico::llpTomador);
    EXPECT_EQ(n.OptanteSN, TOptanteSN::osnNaoOptante);
    EXPECT_EQ(n.RegimeApuracaoSN, TRegimeApuracaoSN::raFederaisMunicipalpeloSN);
    EXPECT_EQ(n.Servico.LocalPrestacao, TLocalPrestacao::lpMunicipio);
    EXPECT_FALSE(n.Servico.PrestadoEmViasPublicas);
    EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stNormal);
    EXPECT_EQ(n.Servico.Valores.CSTPis, RUVeNFSeXConversao::TCSTPis::cstPisVazio);
    EXPECT_EQ(n.Servico.Valores.tpRetPisCofins, TtpRetPisCofins::trpcNaoRetido);
    EXPECT_EQ(n.Servico.Valores.totTrib.indTotTrib, TindTotTrib::indSim);
    EXPECT_EQ(n.Tomador.TomadorExterior, TnfseSimNao::snNao);
    EXPECT_EQ(n.Tomador.AtualizaTomador, TnfseSimNao::snSim);
    EXPECT_EQ(n.Servico.Valores.tribFed.tpRetPisCofins, TtpRetPisCofins::trpiscofinscsllNaoRetido);
    EXPECT_FALSE(n.DataEmissao.isValid());
    // One sum covers twelve lists: it is zero only when each of them is empty, though a failure
    // shows just the total. It has to run before the New and Add calls below, which put items into
    // ItemServico.
    EXPECT_EQ(n.Servico.ItemServico.Count() + n.Servico.Deducao.Count() + n.Servico.Imposto.Count() +
                  n.Servico.Valores.DocDeducao.Count() + n.CondicaoPagamento.Parcelas.Count() +
                  n.Quartos.Count() + n.email.Count() + n.Despesa.Count() + n.Genericos.Count() +
                  n.IBSCBS.gRefNFSe.Count() + n.IBSCBS.valores.gReeRepRes.documentos.Count() +
                  n.Servico.infoCompl.gItemPed.Count(),
              0);
    // New and Add both append and return the item they made, so one call of each takes the count
    // from 0 to 2.
    EXPECT_EQ(n.Servico.ItemServico.New()->Unidade, "UN");
    EXPECT_EQ(n.Servico.ItemServico.Add()->TipoUnidade, TUnidade::tuHora);
    EXPECT_EQ(n.Servico.ItemServico.Count(), 2);
    // The tax-reform groups exist from the start, at zero.
    EXPECT_EQ(n.IBSCBS.valores.trib.gIBSCBS.gDif.pDifUF, 0);
    EXPECT_EQ(n.infNFSe.IBSCBS.totCIBS.gIBS.gIBSUFTot.vIBSUF, 0);
    EXPECT_EQ(n.IBSCBS.indFinal, TindFinal::ifSim);
}

TEST(NFSeClass, ClearResetsWhatAnAnswerFillsAndKeepsTheRest) {
    TNFSe n;
    n.IdentificacaoRps.Numero = "15";
    n.IdentificacaoRps.Serie = "A";
    // Of the three fields set in this group Clear resets only Tipo: "15" and "A" survive, while
    // trCupom goes back to trRPS.
    n.IdentificacaoRps.Tipo = TTipoRPS::trCupom;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
    n.Tomador.RazaoSocial = "Cliente";
    n.Servico.Valores.ValorServicos = 150.5;
    n.Numero = "2024000001";
    n.CodigoVerificacao = "AB-12";
    n.NomeArq = "x.xml";
    n.verAplic = "v1";
    n.RpsSubstituido.Numero = "3";
    n.DataEmissao = QDateTime(QDate(2025, 3, 4), QTime(10, 0));
    n.ValorCredito = 2;
    n.NfseCancelamento.DataHora = QDateTime(QDate(2025, 3, 5), QTime(9, 0));
    n.NaturezaOperacao = TnfseNaturezaOperacao::no501;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    n.SituacaoNfse = TStatusNFSe::snCancelado;
    n.infNFSe.ID = "NFS123";
    n.IBSCBS.dest.xNome = "Destino";
    // Eight lists get one item each, so that a list Clear empties can be told from one it leaves
    // alone.
    n.Servico.ItemServico.New();
    n.Servico.Deducao.New();
    n.Servico.Imposto.New();
    n.CondicaoPagamento.Parcelas.New();
    n.Quartos.New();
    n.email.New();
    n.Despesa.New();
    n.Genericos.New();

    n.Clear();

    EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(n.IdentificacaoRps.Serie, "A");
    EXPECT_EQ(n.IdentificacaoRps.Tipo, TTipoRPS::trRPS);
    EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "11222333000181");
    EXPECT_EQ(n.Tomador.RazaoSocial, "Cliente");
    EXPECT_EQ(n.Servico.Valores.ValorServicos, 150.5);
    EXPECT_EQ(n.infNFSe.ID, "NFS123");
    EXPECT_EQ(n.IBSCBS.dest.xNome, "Destino");
    EXPECT_EQ(n.Servico.Imposto.Count(), 1) << "not one of the lists Clear empties";
    // isEmpty accepts a null QString as well as an empty one, so either way of resetting these
    // five texts passes.
    for (const QString* s :
         {&n.Numero, &n.CodigoVerificacao, &n.NomeArq, &n.verAplic, &n.RpsSubstituido.Numero})
        EXPECT_TRUE(s->isEmpty());
    EXPECT_FALSE(n.DataEmissao.isValid());
    EXPECT_FALSE(n.NfseCancelamento.DataHora.isValid());
    EXPECT_EQ(n.ValorCredito, 0);
    EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::no1);
    EXPECT_EQ(n.OptanteSimplesNacional, TnfseSimNao::snNao);
    EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snNormal);
    // Servico.Imposto is left out of this sum on purpose: its surviving item would make the total
    // 1.
    EXPECT_EQ(n.Servico.ItemServico.Count() + n.Servico.Deducao.Count() +
                  n.CondicaoPagamento.Parcelas.Count() + n.Quartos.Count() + n.email.Count() +
                  n.Despesa.Count() + n.Genericos.Count(),
              0);
}

// Checks both directions, a write through SetCnpj seen in the field and a write to the field seen
// through Cnpj(), with 14 digits and then with 11.
TEST(NFSeClass, CnpjIsCpfCnpjUnderAnotherName) {
    TIdentificacao id;
    id.SetCnpj("11222333000181");
    EXPECT_EQ(id.CpfCnpj, "11222333000181");
    id.CpfCnpj = "12345678909";
    EXPECT_EQ(id.Cnpj(), "12345678909");
}

TEST(NFSeClass, LinkFillsTheTemplateFromTheInvoice) {
    TNFSe n;
    n.Numero = "77";
    n.CodigoVerificacao = "AB-12";
    n.ChaveAcesso = "CHAVE";
    // The source of %ValorServico%. It is written with a decimal comma, no thousands separator and
    // no padding zero: 1234.5 becomes "1234,5".
    n.Servico.Valores.ValorLiquidoNfse = 1234.5;
    n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = "998877";
    n.infNFSe.ID = "NFS1";
    // The time is not midnight, so the hh:nn case below can show that it is dropped: 14:35 comes
    // out as 00:00.
    n.DataEmissao = QDateTime(QDate(2025, 3, 9), QTime(14, 35, 10));

    struct Caso {
        const char* modelo;
        // When cnpj is left empty, the link takes the number from the invoice's Prestador instead.
        QString cnpj;
        QString municipio;
        const char* esperado;
    };
    // The mask follows the digit count: 14 digits give 11.222.333/0001-81, 11 give 123.456.789-09,
    // and "1234" passes unchanged. A marker is replaced at each place it occurs. An empty date
    // format falls back to dd/mm/yyyy, and a date marker without its closing percent sign stays in
    // the link as it was written.
    const Caso casos[] = {
        {"n=%NumeroNFSe%&m=%NumeroNFSe%&c=%CodVerif%", {}, {}, "n=77&m=77&c=AB-12"},
        {"%CodVerifSoAlfanum%|%ChaveAcesso%|%ValorServico%|%ID%", {}, {}, "AB12|CHAVE|1234,5|NFS1"},
        {"%Cnpj%|%CnpjComMascara%|%InscMunic%", {}, {}, "11222333000181|11.222.333/0001-81|998877"},
        {"%CnpjComMascara%", "123.456.789-09", {}, "123.456.789-09"},
        {"%CnpjComMascara%", "12345678909", {}, "123.456.789-09"},
        {"%CnpjComMascara%", "1234", {}, "1234"},
        // Accented letters drop out with the blanks.
        {"c/%xMunicipio%", {}, "São João d'Aliança", "c/sojoodaliana"},
        {"d=%DataEmissao:yyyy-mm-dd%&e=%DataEmissao:yyyy-mm-dd%", {}, {}, "d=2025-03-09&e=2025-03-09"},
        {"d=%DataEmissao:%", {}, {}, "d=09/03/2025"},
        {"d=%DataEmissao:dd/mm/yyyy hh:nn%", {}, {}, "d=09/03/2025 00:00"},
        {"d=%DataEmissao:yyyy", {}, {}, "d=%DataEmissao:yyyy"},
    };
    for (const Caso& c : casos) {
        // A new parameter for each case is needed because LinkNFSe writes into its empty fields; a
        // shared one would carry the number or CNPJ of one case into the next.
        TLinkNFSeParam p;
        p.ProLinkURL = QString::fromUtf8(c.modelo);
        p.CNPJ = c.cnpj;
        p.xMunicipio = c.municipio;
        EXPECT_EQ(n.LinkNFSe(&p), QString::fromUtf8(c.esperado)) << c.modelo;
    }

    TLinkNFSeParam p;
    // With Ambiente at 1 the link is built from HomLinkURL; the cases above leave it at its
    // default and get ProLinkURL.
    p.Ambiente = 1;
    p.ProLinkURL = "prod/%NumeroNFSe%";
    p.HomLinkURL = "homol/%NumeroNFSe%";
    // A field the caller has filled wins over the invoice: the link ends in 5, not in the
    // invoice's 77, and the field keeps its value after the call.
    p.NumNFSe = "5";
    EXPECT_EQ(n.LinkNFSe(&p), "homol/5");
    EXPECT_EQ(p.NumNFSe, "5");
    EXPECT_EQ(p.CodVerificacao, "AB-12") << "the invoice's values land in the parameter's empty fields";
    EXPECT_EQ(p.ValorServico, "1234,5");
    EXPECT_TRUE(p.xMunicipio.isEmpty());
    // A null parameter is allowed and gives an empty link.
    EXPECT_EQ(n.LinkNFSe(nullptr), "");
}

} // namespace
