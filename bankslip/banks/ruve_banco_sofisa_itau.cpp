// Banco Sofisa through Itaú: the CNAB 400 remittance, the return reader under 637 and the code tables.
#include "bankslip/banks/ruve_banco_sofisa_itau.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_fibra_records.h"
#include "bankslip/banks/ruve_banco_sofisa_itau_records.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_sofisa_itau_registros.h"
#include <QHash>
#include <cmath>
#include <utility>
#include <vector>

// Writes Sofisa's CNAB 400 remittance and reads its return on top of the Itaú class, replacing
// only what differs. The constructor hands the base its record tables, names and numbers; the
// remittance overrides then choose the detail layout, fill its fields and add the message record.
// On a return, IniciarLeituraRetorno switches the bank number, LerHeaderRetorno400 checks bank and
// assignor code and raises m_lendoRetorno, and ValidarDadosRetorno heeds that flag until
// EncerrarLeituraRetorno drops it. The occurrence and motive tables are function statics that the
// lookups share.
TALVEX_BANCO(cobBancoSofisaItau, TRUVeBancoSofisaItau);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoSofisaItau, 0, "01 02 03 05 06 08 09 10 12 13 14 15 16 19 20 22 23 24 28 40 43 96 97 98 99");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Return codes, their occurrence types and texts. 05 and 22 share a type; a code read keeps its own text.
const std::vector<OcorrenciaRetorno>& sofisaOcorrencias() {
    // Built on the first call and kept for the whole run. The row codes are the same ones listed
    // in TALVEX_BANCO_OCORRENCIAS above, so a new code touches both places. Row order matters
    // where a type repeats: toRetornoDadosAlterados stands at 5 and again at 22.
    static const std::vector<OcorrenciaRetorno> t = {
        {1, O::toRetornoEntradaConfirmadaNaCip, "01-Confirma Entrada Título na CIP"},
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {5, O::toRetornoDadosAlterados, "05-Campo Livre Alterado"},
        {6, O::toRetornoLiquidado, "06-Liquidação Normal"},
        {8, O::toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, O::toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, O::toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
        {12, O::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
        {22, O::toRetornoDadosAlterados, "22-Seu número alterado"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {24, O::toRetornoRecebimentoInstrucaoNaoProtestar,
         "24-Confirma recebimento de ordem de não protestar"},
        {28, O::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas – Correspondentes"},
        {40, O::toRetornoTarifaDeRelacaoDasLiquidacoes, "40-Tarifa de Entrada (debitada na Liquidação)"},
        {43, O::toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
        {96, O::toRetornoDebitoMensalTarifasOutrasInstrucoes, "96-Tarifa Sobre Instruções – Mês anterior"},
        {97, O::toRetornoTarifaMensalBaixasCarteira, "97-Tarifa Sobre Baixas – Mês Anterior"},
        {98, O::toRetornoTarifaMensalRefEntradasBancosCorrespCarteira,
         "98-Tarifa Sobre Entradas – Mês Anterior"},
        {99, O::toRetornoDebitoMensalTarifasSustacaoProtestos,
         "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
    };
    return t;
}

using SofisaMotivos = QHash<QString, QString>;

// Each of the three motive groups has its own table because a code changes meaning with the
// occurrence: 05 here is a title already written off or settled, while in the instruction group it
// is an invalid due date.
const SofisaMotivos& sofisaMotivosBaixa() {
    static const SofisaMotivos t = {
        {QStringLiteral("05"), QStringLiteral("Solicitação de baixa para título já baixado ou liquidado")},
        {QStringLiteral("06"), QStringLiteral("Solicitação de baixa para título não registrado no sistema")},
        {QStringLiteral("08"), QStringLiteral("Solicitação de baixa para título em float")},
    };
    return t;
}

// Motives for a refused entry. A code without a row, such as 04, gives an empty text in
// CodMotivoRejeicaoToDescricaoSofisa, not the "Outros Motivos" wording.
const SofisaMotivos& sofisaMotivosRecusa() {
    static const SofisaMotivos t = {
        {QStringLiteral("03"), QStringLiteral("CEP inválido – Não temos cobrador – Cobrador não Localizado")},
        {QStringLiteral("43"), QStringLiteral("Título enviado em duplicidade nesse movimento")},
        {QStringLiteral("60"), QStringLiteral("CNPJ/CPF do sacado inválido – título recusado")},
        {QStringLiteral("87"), QStringLiteral("Excede Prazo máximo entre emissão e vencimento")},
        {QStringLiteral("AA"), QStringLiteral("Serviço de cobrança inválido")},
        {QStringLiteral("G1"), QStringLiteral("Endereço do sacador incompleto ( lei 12.039)")},
        {QStringLiteral("JB"), QStringLiteral("Título de Cartão de Crédito inválido para o Produto")},
    };
    return t;
}

// Motives for a refused instruction. Keys must be written in upper case and without blanks, since
// the lookup brings the received code to that form before it searches. A key entered twice would
// keep only its last text, as QHash replaces on insertion.
const SofisaMotivos& sofisaMotivosInstrucao() {
    static const SofisaMotivos t = {
        {QStringLiteral("04"), QStringLiteral("Data de vencimento não numérica ou inválida")},
        {QStringLiteral("05"), QStringLiteral("Data de Vencimento inválida ou fora do prazo mínimo")},
        {QStringLiteral("14"), QStringLiteral("Registro em duplicidade")},
        {QStringLiteral("19"), QStringLiteral("Data de desconto inválida ou maior que a data de vencimento")},
        {QStringLiteral("20"), QStringLiteral("Campo livre não informado")},
        {QStringLiteral("21"), QStringLiteral("Título não registrado no sistema")},
        {QStringLiteral("22"), QStringLiteral("Título baixado ou liquidado")},
        {QStringLiteral("26"), QStringLiteral("Espécie de documento inválida")},
        {QStringLiteral("27"),
         QStringLiteral("Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório")},
        {QStringLiteral("28"), QStringLiteral("Título tem instrução de cartório ativa")},
        {QStringLiteral("29"), QStringLiteral("Título não tem instrução de carteira ativa")},
        {QStringLiteral("30"), QStringLiteral("Existe instrução de não protestar, ativa para o título")},
        {QStringLiteral("36"), QStringLiteral("Valor de permanência (mora) não numérico")},
        {QStringLiteral("37"), QStringLiteral("Título Descontado – Instrução não permitida para a carteira")},
        {QStringLiteral("38"),
         QStringLiteral("Valor do abatimento não numérico ou maior que a soma do valor do "
                        "título + permanência + multa")},
        {QStringLiteral("39"), QStringLiteral("Título em cartório")},
        {QStringLiteral("40"), QStringLiteral("Instrução recusada – Reprovado no Represamento para Análise")},
        {QStringLiteral("44"), QStringLiteral("Título zerado ou em branco ou não numérico na remessa")},
        {QStringLiteral("51"), QStringLiteral("Tipo/Número de Inscrição Sacador/Avalista Inválido")},
        {QStringLiteral("53"), QStringLiteral("Prazo de vencimento do título excede ao da contratação")},
        {QStringLiteral("57"),
         QStringLiteral("Remessa contendo duas instruções incompatíveis – não protestar e "
                        "dias de protesto ou prazo para protesto inválido.")},
        {QStringLiteral("AA"), QStringLiteral("Serviço de cobrança inválido")},
        {QStringLiteral("AE"), QStringLiteral("Título não possui abatimento")},
        {QStringLiteral("AG"),
         QStringLiteral("Movimento não permitido – Título à vista ou contra apresentação")},
        {QStringLiteral("AH"), QStringLiteral("Cancelamento de valores inválidos")},
        {QStringLiteral("AI"), QStringLiteral("Nossa carteira inválida")},
        {QStringLiteral("AK"), QStringLiteral("Título pertence a outro cliente")},
        {QStringLiteral("AU"), QStringLiteral("Data da ocorrência inválida")},
        {QStringLiteral("AY"), QStringLiteral("Título deve estar em aberto e vencido para acatar protesto")},
        {QStringLiteral("CB"), QStringLiteral("Título possui protesto efetivado/a efetivar hoje")},
        {QStringLiteral("CT"), QStringLiteral("Título já baixado")},
        {QStringLiteral("CW"), QStringLiteral("Título já transferido")},
        {QStringLiteral("DO"), QStringLiteral("Título em Prejuízo")},
        {QStringLiteral("JK"), QStringLiteral("Produto não permite alteração de valor de título")},
        {QStringLiteral("JQ"), QStringLiteral("Título em Correspondente – Não alterar Valor")},
        {QStringLiteral("JS"), QStringLiteral("Título possui Descontos/Abto/Mora/Multa")},
        {QStringLiteral("JT"), QStringLiteral("Título possui Agenda de Protesto/Devolução")},
        {QStringLiteral("99"), QStringLiteral("Ocorrência desconhecida na remessa")},
    };
    return t;
}

// Turns the title's document kind into the two-digit code of the detail record: DM gives 01 and DS
// gives 12. The numbering is Sofisa's own, so the codes can't be taken from another bank's table.
QString sofisaEspecie(const QString& especie) {
    static const std::vector<EspecieDocumento> siglas = {{"DM", "01"}, {"NP", "02"}, {"CH", "03"},
                                                         {"LC", "04"}, {"RC", "05"}, {"AP", "08"},
                                                         {"DS", "12"}, {"99", "99"}};
    // Both the rows and the table are static, so the rows outlive every use of the table.
    static const TabelaEspecies t{.linhas = siglas, .apara = true, .foraComoChave = true};
    return codigoEspecie(t, especie);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Runs after the Itaú constructor, so the values set here replace the ones it left in the same
// fields.
TRUVeBancoSofisaItau::TRUVeBancoSofisaItau(TRUVeBanco* AOwner) : TRUVeBancoItau(AOwner) {
    fpRecusaRemessa240 = QStringLiteral("Não permitido para o layout deste banco.");
    fpNome = QStringLiteral("BANCO SOFISA SA");
    // Kept apart from the bank's working number: it becomes fpNumero only when a CNAB 400 return
    // starts to be read.
    fpNumeroCorrespondente = 637;
    // Static because fpTabelas400 stores its address, which must stay valid after the constructor
    // ends. Every instance shares it, so it must not be changed for one object.
    static const Tabelas400 tabelas400{&sofisa::header400(), &sofisa::detalhe400(), nullptr, false,
                                       &upperAsciiLetters};
    fpTabelas400 = &tabelas400;
    // The detail is longer than the usual 400 characters: the NF-e key starts at 401 and takes 44,
    // so the last position is 401 + 44 - 1 = 444. A change to that field's width has to be
    // repeated here.
    fpOutroTamanhoRegistro400 = 444;
}

// Sofisa's own table, not Itaú's: a type's code is the first of the type (05 before 22); a type outside it
// has no code nor text.
const TabelaOcorrenciasRetorno* TRUVeBancoSofisaItau::OcorrenciasRetorno() {
    // Static, since the caller receives a pointer to it. The two null members are what leaves a
    // type outside the table without code or text, and descricaoDoCodigo lets codes 05 and 22 keep
    // separate texts though they share a type.
    static const TabelaOcorrenciasRetorno t{.linhas = sofisaOcorrencias(),
                                            .codigoFora = nullptr,
                                            .descricaoFora = nullptr,
                                            .descricaoDoCodigo = true};
    return &t;
}

// The occurrence type picks the motive table first, and only then is the code looked up, because
// the same code can stand in more than one table. toRetornoComandoRecusado and
// toRetornoRegistroRecusado share the entry motives.
QString TRUVeBancoSofisaItau::CodMotivoRejeicaoToDescricaoSofisa(TRUVeTipoOcorrencia TipoOcorrencia,
                                                                 const QString& CodMotivo) {
    const SofisaMotivos* grupo = nullptr;
    if (TipoOcorrencia == O::toRetornoBaixaRejeitada)
        grupo = &sofisaMotivosBaixa();
    else if (TipoOcorrencia == O::toRetornoComandoRecusado || TipoOcorrencia == O::toRetornoRegistroRecusado)
        grupo = &sofisaMotivosRecusa();
    else if (TipoOcorrencia == O::toRetornoInstrucaoRejeitada)
        grupo = &sofisaMotivosInstrucao();
    // A type without a motive table still gives a readable line, with the code exactly as
    // received: 05 becomes "05 - Outros Motivos".
    if (!grupo)
        return CodMotivo + QStringLiteral(" - Outros Motivos");
    // Blanks and case are levelled before the search, so " g1" finds G1. A code missing from the
    // chosen table gives an empty string; AA under toRetornoBaixaRejeitada is one, as that table
    // holds only 05, 06 and 08.
    return grupo->value(CodMotivo.trimmed().toUpper());
}

// The transmission code is the one field this class adds to the header; the detail carries it
// again.
void TRUVeBancoSofisaItau::CompletarHeader400(CnabRecordWriter& w) {
    w.set("codigoTransmissao", boleto()->Cedente()->CodigoTransmissao);
}

// Sofisa's one detail, not Itaú's record 1 or 61: wallet 109 only.
const CnabRecordLayout& TRUVeBancoSofisaItau::DetalheRemessa400(TRUVeTitulo* ATitulo,
                                                                const Tabelas400& ATabelas) {
    // The check comes before the layout is handed out, so a title of another wallet stops with an
    // exception and gets no detail record. It has to agree with the layout, which writes the
    // wallet at position 108 as the constant 4 whatever the title says.
    if (integerOrZero(ATitulo->Carteira()) != 109)
        throw ERUVeBoleto(
            QStringLiteral("Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4)."));
    // This is the 444-character layout that the constructor placed in the table.
    return *ATabelas.detalhe;
}

// Protest term, fine and invoice key are worked out first and the record is written in one chain
// at the end, so a title refused for its protest term leaves no field half filled by this method.
void TRUVeBancoSofisaItau::CompletarDetalhe400(TRUVeTitulo* RUVeTitulo, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const TRUVeSacado& sacado = RUVeTitulo->Sacado();
    const QDate& venc = RUVeTitulo->Vencimento();

    // A protest date asks for instruction 06 in the record; the title keeps the instructions it was given.
    QString instrucao1 = RUVeTitulo->Instrucao1.trimmed();
    // Both instructions are copied and trimmed, so the changes below reach the record only.
    // Trimming also makes a value of blanks count as empty when a place for 06 is sought.
    QString instrucao2 = RUVeTitulo->Instrucao2.trimmed();
    qint64 diasProtesto = 0;
    const QDate& protesto = RUVeTitulo->DataProtesto();
    // Only a protest date after the due date counts. With the due date on the 10th and protest on
    // the 15th the term is 5 days; on the 10th or earlier it stays 0 and no instruction is added.
    if (protesto.isValid() && protesto > venc) {
        diasProtesto = venc.daysTo(protesto);
        // A term of 99 days passes and 100 is refused. Throwing here keeps a longer term from
        // reaching the file as a different number.
        if (diasProtesto > 99)
            throw ERUVeBoleto(QStringLiteral("Título %1: prazo de protesto de %2 dias não cabe no arquivo do "
                                             "Banco Sofisa (até 99 dias).")
                                  .arg(RUVeTitulo->NumeroDocumento)
                                  .arg(diasProtesto));
        // An instruction 06 already present in either place is left as it is. Otherwise it takes
        // the first place if that is empty, else the second, replacing what stood there: 10 and 20
        // become 10 and 06, while an empty first with 20 becomes 06 and 20.
        if (instrucao1 != QLatin1String("06") && instrucao2 != QLatin1String("06")) {
            if (!instrucao1.isEmpty())
                instrucao2 = QStringLiteral("06");
            else
                instrucao1 = QStringLiteral("06");
        }
    }
    // Decides only the number of days sent for the fine; the fine's code and value depend on
    // PercentualMulta alone.
    const bool multa = RUVeTitulo->DataMulta.isValid() && RUVeTitulo->DataMulta > venc;
    // PercentualMulta holds either an amount or a rate. An amount is sent with two decimals, so
    // 2.00 becomes 200; a rate is sent with four, so 2% becomes 20000.
    const double fator = RUVeTitulo->MultaValorFixo ? 100.0 : 10000.0;
    // Rounding comes before the cast because a cast cuts off the fraction: 0.29 * 100 is slightly
    // under 29 in a double and would be sent as 28.
    const qint64 valorMulta = qint64(std::nearbyint(RUVeTitulo->PercentualMulta * fator));
    // Only the first NF-e of the title is sent. Without one the key is 44 zeros, the full width of
    // the field, so the list is never indexed while empty.
    const QString chave = RUVeTitulo->ListaDadosNFe().Count() > 0 ? RUVeTitulo->ListaDadosNFe()[0]->ChaveNFe
                                                                  : QString(44, QLatin1Char('0'));

    // The bank number keeps its rightmost 13 characters, the width of its field, so a longer one
    // loses its leading part. The payer's name is written to nomeSacado2 as well, a second name
    // field of 30 positions. The postcode goes without punctuation: 01310-100 becomes 01310100.
    w.set("codigoTransmissao", cedente->CodigoTransmissao.trimmed())
        .set("nossoNumero", RUVeTitulo->NossoNumero().right(13))
        .set("codigoMulta", RUVeTitulo->PercentualMulta > 0 ? "2" : "0")
        .setCount("valorMulta", valorMulta)
        .setCount("diasMulta", multa ? venc.daysTo(RUVeTitulo->DataMulta) : 0)
        .set("ocorrencia", codigoRemessa(movimentos::sofisa400(), RUVeTitulo->OcorrenciaOriginal.Tipo))
        .set("especie", sofisaEspecie(RUVeTitulo->EspecieDoc))
        .set("instrucao1", instrucao1)
        .set("instrucao2", instrucao2)
        .setDate("dataDesconto", dataDesde2000(RUVeTitulo->DataDesconto))
        .set("endereco", sacado.Logradouro + QLatin1Char(' ') + sacado.Numero)
        .set("cep", onlyDigits(sacado.CEP))
        .set("nomeSacado2", sacado.NomeSacado)
        .setCount("diasProtesto", diasProtesto)
        .set("chaveNFe", chave);
}

void TRUVeBancoSofisaItau::RegistrosSeguintes400(TRUVeTitulo* RUVeTitulo, int ASequencial,
                                                 std::vector<CnabRecordWriter>& ARegistros) {
    // The message record is built by the helper in the fibra namespace; only the layout passed
    // last is Sofisa's, so a change in the helper reaches this bank too.
    fibra::acrescentarMensagem(ARegistros, ASequencial, RUVeTitulo->Mensagem, 0, nullptr,
                               sofisa::mensagem400());
}

// The flag switches between two uses of the same check: during a return the agency, account and
// assignor code checks are taken out of Itaú's hands, but the tax id is still passed on.
bool TRUVeBancoSofisaItau::ValidarDadosRetorno(const QString& AAgencia, const QString& AContaCedente,
                                               const QString& ACNPJCPF, bool AValidaCodCedente) {
    // A Sofisa header carries the assignor code where Itaú has agency and account; that code is checked
    // before the titles are read.
    if (m_lendoRetorno)
        return TRUVeBancoItau::ValidarDadosRetorno(QString(), QString(), ACNPJCPF, false);
    // Outside a return read, the arguments go through unchanged.
    return TRUVeBancoItau::ValidarDadosRetorno(AAgencia, AContaCedente, ACNPJCPF, AValidaCodCedente);
}

// The number is set after the base call, so nothing the base does at the start of a read can
// overwrite it. It must be in place before LerHeaderRetorno400, which compares the file's bank
// with Numero().
void TRUVeBancoSofisaItau::IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    TRUVeBancoItau::IniciarLeituraRetorno(ALayout);
    // Other layouts keep the number the base class works with.
    if (ALayout == TRUVeLayoutRemessa::c400)
        fpNumero = fpNumeroCorrespondente;
}

void TRUVeBancoSofisaItau::EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    TRUVeBancoItau::EncerrarLeituraRetorno(ALayout);
    // Without this reset, later calls to ValidarDadosRetorno on the same object would go on
    // ignoring the agency and account they are given.
    m_lendoRetorno = false;
}

// The order is bank, then assignor code, then Itaú's own header reading. A file of another bank or
// account is thus turned away before the base class takes anything from it.
void TRUVeBancoSofisaItau::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    // value(0) gives an empty string when the list has no lines, so an empty file causes no index
    // error. The fallback of -1 equals no bank number.
    if (CnabRecordReader(cnab400::headerRetorno(), ARetorno.value(0), 1).integer("banco", -1) != Numero())
        RecusarRetornoDeOutroBanco();
    // The code stands in the first detail; a file of header and trailer only has none to take or check.
    const std::optional<CnabRecordReader> primeiro =
        DetalheDaContaRetorno400(sofisaRetornoDetalhe(), ARetorno);
    // The code stays empty when there is no detail. Both branches below test primeiro first, so
    // that empty code is neither stored nor compared.
    const QString codigo = primeiro ? primeiro->trimmed("codigoCedente") : QString();
    TRUVeCedente* cedente = comp->Cedente();
    // With LeCedenteRetorno set, the file is the source and its code replaces the one in the
    // account. Otherwise the file must match the account, and either the assignor code or the
    // transmission code will do, each compared without outer blanks.
    if (primeiro && comp->LeCedenteRetorno)
        cedente->CodigoCedente = codigo;
    else if (primeiro && codigo != cedente->CodigoCedente.trimmed() &&
             codigo != cedente->CodigoTransmissao.trimmed())
        throw talvex::bankslip::ECnabCampoInvalido::OutraConta(
            2, QStringLiteral("código do beneficiário"), codigo,
            QStringLiteral("não é o código do cedente nem o de transmissão da conta escolhida (%1)")
                .arg(cedente->CodigoCedente));
    // Must come before the base call, so that a validation made while the header is read already
    // skips agency and account. It also comes after the checks, so a file refused above leaves the
    // flag down.
    m_lendoRetorno = true;
    TRUVeBancoItau::LerHeaderRetorno400(ARetorno);
}
