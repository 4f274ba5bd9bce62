/*
 * Pins exact results for the bank slip library's occurrence lists and descriptions, its
 * conversions between enum values and text, the decoding of interleaved bar patterns into digits,
 * and the Clear and Assign operations of its web service objects. The tests share no fixture and
 * build their own objects, so they may run in whatever order. Expected values are written out as
 * literals, so a changed list size, a reworded text or another fallback value fails here and has
 * to be changed on purpose.
 */
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_conversao.h"
#include "bankslip/ruve_boleto_retorno_ws.h"

#include <gtest/gtest.h>

namespace {

using O = TRUVeTipoOcorrencia;

// The counts 91 and 253 are exact, so a type added to either list must raise its number here. The
// first and last entries are pinned as well, so an addition at either end shows up too.
TEST(OcorrenciasTest, RemittanceAndReturnListsSplitTheVocabulary) {
    TRUVeBoleto boleto;
    const auto remessa = boleto.GetOcorrenciasRemessa();
    ASSERT_EQ(remessa.size(), 91u);
    EXPECT_EQ(remessa.front().Tipo, O::toRemessaRegistrar);
    EXPECT_EQ(remessa.back().Tipo, O::toRemessaHibrido);
    EXPECT_EQ(remessa.back().Descricao, QStringLiteral("Remessa Boleto Hibrido"));

    const auto retorno = boleto.GetOcorrenciasRetorno();
    ASSERT_EQ(retorno.size(), 253u);
    EXPECT_EQ(retorno.front().Tipo, O::toRetornoAbatimentoCancelado);
    EXPECT_EQ(retorno.back().Tipo, O::toRetornoAlteracaoQuantidadeParcela);
    for (const auto& r : retorno)
        EXPECT_NE(r.Tipo, O::toTipoOcorrenciaNenhum);
    // Declaration order: 301 then 303 around the one value that is neither.
    const auto at301 = std::find_if(retorno.begin(), retorno.end(), [](const auto& r) {
        return r.Tipo == O::toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo;
    });
    // Has to be an ASSERT: the next line reads the following entry, and there is none if the type
    // found is the last in the list.
    ASSERT_NE(at301 + 1, retorno.end());
    EXPECT_EQ((at301 + 1)->Tipo, O::toRetornoConfRecPedidoNegativacao);
}

// Two kinds of text meet in this table. One is the enumerator's name without its prefix, split
// where a capital starts, so toRetornoLiquidadoOnLine reads "Retorno Liquidado On Line". The other
// is worded by hand, such as "Juros e Mora" for toRemessaAlterarJurosMora. The match is exact,
// accents included.
TEST(OcorrenciasTest, DescriptionsAreHandWordedOrTheSplitIdentifier) {
    const struct {
        O tipo;
        const char* descricao;
    } cases[] = {
        {O::toRemessaAlterarSeuNumero, "Remessa Alterar SeuNumero"},
        {O::toRemessaAlterarJurosMora, "Remessa Alterar Juros e Mora"},
        {O::toRemessaDispensarMulta, "Remessa Dispensar Cobrança de Multa"},
        {O::toRemessaRecusaAlegacaoSacado, "Remessa Resusa Alegação do Sacado"},
        {O::toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica,
         "Retorno Tarifa Mensal Por Boleto Ate 03 Envio Cobranca Ativa Eletronica"},
        {O::toTipoOcorrenciaNenhum, "Tipo Ocorrencia Nenhum"},
        {O::toRetornoExclusaoNegativacaoRejeitada, "Retorno Exlusão de Negativação Rejeitada"},
        {O::toRetornoAlteracaoQuantidadeParcela, "Retorno Alteracao Quantidade Parcela"},
        // By the rule.
        {O::toRetornoAbatimentoCancelado, "Retorno Abatimento Cancelado"},
        {O::toRemessaCancelarInstrucaoProtestoBaixa, "Remessa Cancelar Instrucao Protesto Baixa"},
        {O::toRetornoLiquidadoOnLine, "Retorno Liquidado On Line"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(talvex::bankslip::tipoOcorrenciaDescricao(c.tipo), QString::fromUtf8(c.descricao))
            << talvex::bankslip::tipoOcorrenciaName(c.tipo).toStdString();
}

// The string-to-enum functions report through their first argument whether the text was known, and
// return an ordinary enum value either way. Callers must test ok, because "X" comes back as
// tpInclui, which looks like a real match.
TEST(ConversaoTest, TextFormsMatchWithoutCase) {
    using namespace RUVeBoletoConversao;
    bool ok = false;
    EXPECT_EQ(StrToOperacao(ok, QStringLiteral("consulta_boleto")), TOperacao::tpConsulta);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToOperacao(ok, QStringLiteral("X")), TOperacao::tpInclui);
    EXPECT_FALSE(ok);
    EXPECT_EQ(OperacaoToStr(TOperacao::tpTicket), QStringLiteral("GERA_TICKET"));
    // A text form need not resemble its enumerator: DEVOLVER is a known form and gives
    // cnNaoProtestar with ok true.
    EXPECT_EQ(StrToCodigoNegativacao(ok, QStringLiteral("DEVOLVER")), TRUVeCodigoNegativacao::cnNaoProtestar);
    EXPECT_TRUE(ok);
    EXPECT_EQ(StrToAceite(ok, QStringLiteral("n")), TRUVeAceiteTitulo::atNao);
    EXPECT_EQ(StrToCodigoJuros(ok, QStringLiteral("Taxa_Diaria")), TRUVeCodigoJuros::cjTaxaDiaria);
    EXPECT_EQ(CodigoJurosToStr(TRUVeCodigoJuros::cjValorDia), QStringLiteral("VALOR_POR_DIA"));
    EXPECT_EQ(StrToTipoPagamento(ok, QStringLiteral("somente_valor_minimo")),
              TTipo_Pagamento::tpSomente_Valor_Minimo);
    // An empty string counts as unknown text: the fallback value comes back and ok turns false.
    EXPECT_EQ(StrToTipoPagamento(ok, QString()), TTipo_Pagamento::tpAceita_Qualquer_Valor);
    EXPECT_FALSE(ok);
    EXPECT_EQ(TipoPagamentoToStr(TTipo_Pagamento::tpNao_Aceita_Valor_Divergente),
              QStringLiteral("NAO_ACEITA_VALOR_DIVERGENTE"));
    EXPECT_EQ(AceiteToStr(TRUVeAceiteTitulo::atSim), QStringLiteral("S"));
    EXPECT_EQ(MetodoHTTPToStr(TMetodoHTTP::htPATCH), QStringLiteral("PATCH"));
    EXPECT_EQ(TipoAmbienteWSToDescricao(TTipoAmbienteWS::tawsHomologacao), QStringLiteral("Homologação"));
}

// A block of five characters holds two digits, one in the bars and one in the spaces. n is narrow
// for both, W wide for both, w a wide bar with a narrow space, N a narrow bar with a wide space.
// So wNnnW has bars wide-narrow-narrow-narrow-wide, which is 1, and spaces
// narrow-wide-narrow-narrow-wide, which is 2. The < and > marks are skipped.
TEST(ConversaoTest, InterleavedBarsToDigits) {
    using RUVeBoletoConversao::ConverterBarrasITF25ParaCodigoBarras;
    EXPECT_EQ(ConverterBarrasITF25ParaCodigoBarras(QStringLiteral("<nnWWn>NnwwN")), QStringLiteral("0001"));
    // The two characters left after the last full block are dropped without an error.
    EXPECT_EQ(ConverterBarrasITF25ParaCodigoBarras(QStringLiteral("nnWWnNn")), QStringLiteral("00"));
    EXPECT_EQ(ConverterBarrasITF25ParaCodigoBarras(QStringLiteral("nWnWn")), QStringLiteral("99"));
    EXPECT_EQ(ConverterBarrasITF25ParaCodigoBarras(QStringLiteral("wNnnW")), QStringLiteral("12"));
    const struct {
        const char* bars;
        const char* message;
    } bad[] = {
        {"nnWWx", "Bloco inválido encontrado: \"nnWWx\" na posição 1"},
        {"nnWWnNNWWN", "Bloco inválido encontrado: \"NNWWN\" na posição 2"}, // case matters
    };
    // The position in the message counts blocks from 1, not characters. NNWWN is refused because
    // its spaces would all be wide, which is no digit.
    for (const auto& b : bad) {
        try {
            ConverterBarrasITF25ParaCodigoBarras(QString::fromLatin1(b.bars));
            ADD_FAILURE() << b.bars;
        } catch (const ERUVeException& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(b.message));
        }
    }
}

TEST(RetornoWSTest, FilterClearKeepsItsRanges) {
    TRUVeBoletoWSFiltroConsulta filtro;
    filtro.dataVencimento()->DataInicio = QDate(2024, 1, 1);
    filtro.dataVencimento()->DataFinal = QDate(2024, 1, 31);
    filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    filtro.cnpjCpfPagador = QStringLiteral("123");
    // Taken before Clear, so the checks below prove that the range object stays in place and only
    // its dates are reset; a pointer held by a caller remains good.
    const TRUVeDataPeriodo* range = filtro.dataVencimento();
    filtro.Clear();
    EXPECT_EQ(filtro.dataVencimento(), range);
    EXPECT_FALSE(range->DataInicio.isValid());
    EXPECT_FALSE(range->DataFinal.isValid());
    EXPECT_EQ(filtro.indicadorSituacao, TRUVeIndicadorSituacaoBoleto::isbNenhum);
    EXPECT_TRUE(filtro.cnpjCpfPagador.isEmpty());
}

TEST(RetornoWSTest, AssignAppendsRejectionsAndKeepsWhatItMustKeep) {
    TRUVeBoletoRetornoWS source, target;
    for (const char* campo : {"valor", "vencimento"}) {
        TRUVeBoletoRejeicao* r = source.CriarRejeicaoLista();
        r->Campo = QString::fromLatin1(campo);
        r->Mensagem = QStringLiteral("inválido");
        r->Codigo = QStringLiteral("E1");
    }
    target.CriarRejeicaoLista()->Campo = QStringLiteral("own");
    // An empty header field in the source must not wipe the target's value, so agency 1234
    // survives below while the filled account 9876 is copied.
    source.Header.SetAgencia(QString());
    target.Header.SetAgencia(QStringLiteral("1234"));
    source.Header.SetContaCorrente(QStringLiteral("9876"));
    // JSONEnvio, ValorTarifa and CodigoOcorrenciaCartorio are set on the source to show that
    // Assign leaves them behind: the target keeps its own request and 1.25, and its registry code
    // stays empty.
    source.JSONEnvio = QStringLiteral("{\"request\":1}");
    target.JSONEnvio = QStringLiteral("{\"kept\":1}");
    source.CodRetorno = QStringLiteral("200");
    source.DadosRet.TituloRet.NossoNumero = QStringLiteral("555");
    source.DadosRet.TituloRet.ValorTarifa = 3.5;
    source.DadosRet.TituloRet.CodigoOcorrenciaCartorio = QStringLiteral("X");
    target.DadosRet.TituloRet.ValorTarifa = 1.25;
    source.DadosRet.TituloRet.Mensagem = QStringList{QStringLiteral("linha")};

    target.Assign(source);
    ASSERT_EQ(target.ListaRejeicao().Count(), 3);
    EXPECT_EQ(target.ListaRejeicao()[0]->Campo, QStringLiteral("own"));
    EXPECT_EQ(target.ListaRejeicao()[1]->Campo, QStringLiteral("valor"));
    EXPECT_EQ(target.ListaRejeicao()[2]->Campo, QStringLiteral("vencimento"));
    EXPECT_EQ(target.ListaRejeicao()[2]->Codigo, QStringLiteral("E1"));
    EXPECT_EQ(target.Header.Agencia(), QStringLiteral("1234"));
    EXPECT_EQ(target.Header.ContaCorrente(), QStringLiteral("9876"));
    EXPECT_EQ(target.JSONEnvio, QStringLiteral("{\"kept\":1}"));
    EXPECT_EQ(target.CodRetorno, QStringLiteral("200"));
    EXPECT_EQ(target.DadosRet.TituloRet.NossoNumero, QStringLiteral("555"));
    EXPECT_EQ(target.DadosRet.TituloRet.ValorTarifa, 1.25L);
    EXPECT_TRUE(target.DadosRet.TituloRet.CodigoOcorrenciaCartorio.isEmpty());
    EXPECT_EQ(target.DadosRet.TituloRet.Mensagem, QStringList{QStringLiteral("linha")});

    // The source's entries are appended to the very list being read, so the copy has to stop at
    // the count it started with: 3 entries become 6.
    target.Assign(target); // a response assigned to itself doubles its rejections, no more
    EXPECT_EQ(target.ListaRejeicao().Count(), 6);
}

} // namespace
