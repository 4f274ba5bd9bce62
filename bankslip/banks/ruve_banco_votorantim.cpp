// Banco Votorantim: check digit, free field, printed fields, the CNAB 400 remittance, its code tables and the
// return reader. A return is read whole before anything of it is applied.
#include "bankslip/banks/ruve_banco_votorantim.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_votorantim_registros.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/tabela_ocorrencias.h"

#include <QHash>
#include <vector>

TALVEX_BANCO(cobBancoVotorantim, TRUVeBancoVotorantim, 655);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoVotorantim, 0, "02 03 06 07 08 09 12 14 16 18 19 20 21 22 23 24 25 26 27 28 29 32 33 34 35 47 48 49 50 51");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Code 18 reads as the type of code 24; its own type answers only the way back.
const std::vector<OcorrenciaRetorno>& votOcorrencias() {
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
        {3, O::toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
        {6, O::toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
        {7, O::toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
        {8, O::toRetornoLiquidadoEmCartorio, "08-LIQUIDAÇÃO EM CARTÓRIO"},
        {9, O::toRetornoBaixaAutomatica, "09-BAIXA SIMPLES"},
        {12, O::toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
        {14, O::toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
        {16, O::toRetornoInstrucaoRejeitada, "16-INSTRUÇÕES REJEITADAS"},
        {18, O::toRetornoConfInstrucaoAlteracaoDiasBaixaAutomatica,
         "18-CONFIRMAÇÃO DA INSTRUÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
        {19, O::toRetornoConfInstrucaoProtesto, "19-CONFIRMAÇÃO DA INSTRUÇÃO DE PROTESTO"},
        {20, O::toRetornoConfInstrucaoSustacaoProtesto,
         "20-CONFIRMAÇÃO DA INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO"},
        {21, O::toRetornoConfInstrucaoNaoProtestar, "21-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO PROTESTAR"},
        {22, O::toRetornoConfInstrucaoNaoBaixarAutomaticamente,
         "22-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO BAIXAR AUTOMATICAMENTE"},
        {23, O::toRetornoEncaminhadoACartorio, "23-PROTESTO ENVIADO A CARTÓRIO"},
        {24, O::toRetornoConfAlteracaoDiasBaixaAutomatica,
         "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
        {25, O::toRetornoConfirmacaoCancelamentoBaixaAutomatica,
         "25-CONFIRMAÇÃO DE CANCELAMENTO DE BAIXA AUTOMATICA"},
        {26, O::toRetornoConfirmacaoAlteracaoValorNominal, "26-CONFIRMAÇÃO DE ALTERAÇÃO DO VALOR NOMINAL"},
        {27, O::toRetornoConfirmacaoAlteracaoValorMinimoOuPercentual,
         "27-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MINIMO"},
        {28, O::toRetornoConfirmacaoAlteracaoValorMaximoOuPercentual,
         "28-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MAXIMO"},
        {29, O::toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,
         "29-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MÍNIMO E MAXIMO"},
        {32, O::toRetornoBaixaPorProtesto, "32-BAIXA POR TER SIDO PROTESTADO"},
        {33, O::toRetornoConfirmacaoProtesto, "33-CONFIRMAÇÃO DE PROTESTO"},
        {34, O::toRetornoConfirmacaoSustacao, "34-CONFIRMAÇÃO DE SUSTAÇÃO"},
        {35, O::toRetornoProtestoSustadoJudicialmente, "35-PROTESTO SUSTADO JUDICIALMENTE"},
        {47, O::toRetornoTransferenciaCarteira, "47-TRANSFERÊNCIA DE CARTEIRA"},
        {48, O::toRetornoAlteracaoPercentualMinimoMaximo, "48-ALTERAÇÃO DE PERCENTUAL MÍNIMO/ MÁXIMO"},
        {49, O::toRetornoAlteracaoPercentualMinimo, "49-ALTERAÇÃO DE PERCENTUAL MÍNIMO"},
        {50, O::toRetornoAlteracaoPercentualMaximo, "50-ALTERAÇÃO DE PERCENTUAL MÁXIMO"},
        {51, O::toRetornoAlteracaoQuantidadeParcela, "51-ALTERAÇÃO DA QUANTIDADE DE PARCELAS"},
    };
    return t;
}

const std::vector<OcorrenciaRemessa>& votRemessas() {
    static const std::vector<OcorrenciaRemessa> t = {
        {O::toRemessaBaixar, 2},
        {O::toRemessaConcederAbatimento, 4},
        {O::toRemessaAlterarVencimento, 8},
        {O::toRemessaSustarProtesto, 18},
        {O::toRemessaNaoProtestar, 10},
        {O::toRemessaAlterarNumeroDiasProtesto, 11},
        {O::toRemessaProtestarUrgente, 36},
        {O::toRemessaRegistrarDireta, 48},
        {O::toRemessaAlteracaoQuantidadeParcela, 15},
        {O::toRemessaAlteracaoValorNominal, 7},
        {O::toRemessaNaoBaixarAutomaticamente, 9},
        {O::toRemessaAlteracaoPercentualParaMinimo, 12},
        {O::toRemessaAlteracaoPercentualParaMaximo, 13},
        {O::toRemessaAlteracaoPercentualParaMinimoMaximo, 14},
        {O::toRemessaProrrogarVencimento, 6},
    };
    return t;
}

QString votTitulo(TRUVeTitulo* t) {
    return !t->NumeroDocumento.isEmpty() ? t->NumeroDocumento : t->NossoNumero();
}

// Code 18 reads as the type of code 24, a row without a text ahead of the bank's; a type without a code of
// its own has none: it is no confirmed entry.
const TabelaOcorrenciasRetorno& votOcorrenciasRetorno() {
    static const TabelaOcorrenciasRetorno t = [] {
        TabelaOcorrenciasRetorno r{{{18, O::toRetornoConfAlteracaoDiasBaixaAutomatica}}};
        r.linhas.insert(r.linhas.end(), votOcorrencias().begin(), votOcorrencias().end());
        r.tipoSoComDescricao = true;
        r.descricaoDoCodigo = true;
        return r;
    }();
    return t;
}

// Entries and instructions refused; the bank's other codes of each read by their number, three digits.
const TabelaMotivos& votMotivos() {
    static const TabelaMotivos t = {
        .grupos =
            {{{O::toRetornoRegistroRecusado},
              {{1, "VALOR DO ABATIMENTO INVÁLIDO"},
               {23, "NOSSO NÚMERO JÁ REGISTRADO OU INVÁLIDO"},
               {54, "CONVENIO NÃO PERMITE MENSAGEM PERSONALIZADA"}},
              nullptr,
              {},
              {{1, 54}},
              "%1-ENTRADA REJEITADA"},
             {{O::toRetornoInstrucaoRejeitada},
              {{43, "BAIXA: TITULO JÁ BAIXADO, LIQUIDADO, COM INSTRUÇAÕ DE PROTESTO OU RECUSADA PELO BANCO"}},
              nullptr,
              {},
              {{36, 49}, {51, 52}},
              "%1-INSTRUÇÃO REJEITADA"}},
        .semMotivo = "%1 - Outros Motivos",
        .formato = "%1-%2",
        .largura = 3,
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoVotorantim::TRUVeBancoVotorantim(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpOcorrenciasRetorno = &votOcorrenciasRetorno();
    fpMotivosRejeicao = &votMotivos();
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaBaixar, 2},
                   {O::toRemessaConcederAbatimento, 4},
                   {O::toRemessaAlterarVencimento, 6},
                   {O::toRemessaAlterarVencimento, 8},
                   {O::toRemessaAlterarExclusivoCliente, 7},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 9},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 18},
                   {O::toRemessaNaoProtestar, 10},
                   {O::toRemessaAlterarNumeroDiasBaixa, 11},
                   {O::toRemessaAlterarValorMinimo, 12},
                   {O::toRemessaAlterarValorMaximo, 13},
                   {O::toRemessaAlterarValorMinimoMaximo, 14},
                   {O::toRemessaAlteracaoQuantidadeParcela, 15},
                   {O::toRemessaProtestarUrgente, 36},
                   {O::toRemessaRegistrarDireta, 48}},
    };
    fpOcorrenciasRemessa = &remessas;
    static const TabelaOcorrenciasRemessa codigos{votRemessas()};
    fpCodigosRemessa = &codigos;
    fpRecusaRemessa240 = QStringLiteral("CNAB 240 não implementado.");
    fpRetornoDetalhe400 = &votorantim::retornoDetalhe();
    fpRecusaRetorno240 = QStringLiteral("CNAB 240 não implementado.");
    Identificar({.numero = 655, .digito = 6, .nome = "Banco Votorantim"});
    Identificar({.tamanhoAgencia = 5, .tamanhoCarteira = 3, .versaoArquivo = 87});
    Identificar({.versaoLote = 45});
    static const Tabelas400 tabelas400{&votorantim::header(), &votorantim::detalhe(), nullptr};
    fpTabelas400 = &tabelas400;
}

QString TRUVeBancoVotorantim::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    fpModulo.CalculoPadrao();
    fpModulo.Documento = RUVeTitulo->NossoNumero();
    fpModulo.Calcular();
    const int resto = fpModulo.ModuloFinal();
    return resto == 0 ? QStringLiteral("1") : resto == 1 ? QStringLiteral("0") : QString::number(11 - resto);
}

// The nine digits the slip and the barcode carry; a number with more is refused, naming the title.
QString TRUVeBancoVotorantim::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const QString numero = RUVeTitulo->NossoNumero();
    // The ten-digit field holds nine: a tenth significant digit would vanish and the slip pay another title.
    if (integerOrZero(numero) > 999999999)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: o nosso número %2 tem mais de nove dígitos significativos, "
                           "que o código de barras do Banco Votorantim não comporta.")
                .arg(votTitulo(RUVeTitulo), numero));
    return fitLeft(numero.right(9), 9);
}

QString TRUVeBancoVotorantim::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    return fitLeft(boleto()->Cedente()->Convenio, 10) + QStringLiteral("500") +
           fitLeft(MontarCampoNossoNumero(RUVeTitulo), 10) + QStringLiteral("00");
}

QString TRUVeBancoVotorantim::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    // The account is kept zero-filled to ten: its last eight, unless it has more significant digits.
    QString conta = c->Conta();
    while (conta.size() > 8 && conta.startsWith(QLatin1Char('0')))
        conta.remove(0, 1);
    return fitLeft(c->Agencia().right(5), 5) + QStringLiteral(" / ") + fitLeft(conta, 8) +
           fitLeft(c->ContaDigito, 1);
}

void TRUVeBancoVotorantim::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = RUVeTitulo->Sacado();
    if (RUVeTitulo->DiasDeProtesto() > 99)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: %2 dias de protesto não cabem nos dois dígitos do arquivo "
                           "do Banco Votorantim.")
                .arg(votTitulo(RUVeTitulo))
                .arg(RUVeTitulo->DiasDeProtesto()));
    const QString especie = RUVeTitulo->EspecieDoc.trimmed();
    w.set("convenio", c->Convenio)
        .set("usoEmpresa", RUVeTitulo->NumeroDocumento)
        .set("nossoNumero", RUVeTitulo->NossoNumero())
        .set("agencia", c->Agencia().right(5))
        .set("especie", especie == QLatin1String("DS")   ? "08"
                        : especie == QLatin1String("CC") ? "31"
                                                         : "01")
        .set("instrucao1", RUVeTitulo->Instrucao1.trimmed())
        .set("instrucao2", RUVeTitulo->Instrucao2.trimmed())
        .set("tipoInscricaoSacado", codigoPessoa({"01", "02", "03", "03"}, s.Pessoa))
        .set("endereco", s.Logradouro.trimmed() + QLatin1Char(' ') + s.Numero.trimmed())
        .set("cep", onlyDigits(s.CEP))
        .set("avalista", s.SacadoAvalista.NomeAvalista)
        .setDate("dataLimite", RUVeTitulo->Vencimento())
        .setCount("diasProtesto", RUVeTitulo->DiasDeProtesto());
}

void TRUVeBancoVotorantim::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    conferirRetorno400(comp, ARetorno, generic::bancoRetorno400(ARetorno.value(0)) == QLatin1String("655"),
                       Nome());
    const CnabRecordReader header(votorantim::retornoHeader(), ARetorno.at(0), 1);
    const QString codigo = header.trimmed("codigoCedente");
    if (!comp->LeCedenteRetorno && codigo != fitLeft(cedente->CodigoCedente, 10))
        throw ERUVeException(QStringLiteral("Código do Cedente do arquivo inválido ") + codigo);
    const CnabRecordReader primeira(generic::inscricaoDetalhe400(), ARetorno.at(1), 2);

    if (header.date("dataArquivo").isValid())
        comp->DataArquivo = header.date("dataArquivo");
    cedente->TipoInscricao = primeira.text("tipoInscricao") == QLatin1String("01")
                                 ? TRUVePessoaCedente::pFisica
                                 : TRUVePessoaCedente::pJuridica;
    if (comp->LeCedenteRetorno) {
        tomarInscricaoDoRetorno(cedente, primeira.text("inscricao"));
    }
}

void TRUVeBancoVotorantim::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    const CnabRecordLayout& detalhe = votorantim::retornoDetalhe();
    static const QHash<QString, QString> especies = {
        {QStringLiteral("01"), QStringLiteral("DM")},
        {QStringLiteral("08"), QStringLiteral("DS")},
        {QStringLiteral("31"), QStringLiteral("CC")},
    };
    conferirValoresDetalhe400(r, detalhe);
    t->SeuNumero = r.text("seuNumero");
    t->SetNossoNumero(r.text("nossoNumero"));
    const qint64 ocorrencia = TomarOcorrenciaDoRetorno(t, r);
    t->SetCarteira(r.text("carteira"));
    const Currency pago = lerValoresRetorno400(t, r);
    // Each motive but "00" is kept, blank too; one that is no number has no text.
    if (ocorrencia == 3 || ocorrencia == 16) {
        for (const char* campo : {"motivo1", "motivo2", "motivo3", "motivo4"}) {
            const QString m = r.text(campo);
            if (m == QLatin1String("00"))
                continue;
            bool numerico = false;
            const int cod = int(textToInteger(m, numerico));
            t->MotivoRejeicaoComando << m;
            t->DescricaoMotivoRejeicaoComando
                << (numerico ? CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, cod) : QString());
        }
    }
    t->NumeroDocumento = r.text("numeroDocumento");
    const QString especie = r.text("especie");
    t->EspecieDoc = especies.value(especie, especie);
    t->ValorPago = pago;
}
