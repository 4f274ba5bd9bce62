// Banco Rendimento: identity, number digit, barcode, printed fields, the CNAB 400 remittance, the return
// reader and the code tables.
#include "bankslip/banks/ruve_banco_rendimento.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_rendimento_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/banks/ruve_bancos_retorno400.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_record.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/cnab_retorno240.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <vector>

// Registers the class for bank 633 with the occurrence codes it accepts, and gives the shared bank
// frame what is particular to this bank. The constructor hands over tables of codes, record
// layouts and field widths, and the overrides compute the values no table can express: the check
// digit, the free field of the barcode, and parts of the CNAB 400 detail and message records. On
// the way back, the header override settles whose file it is, and the detail override turns each
// record into title fields, using the occurrence type to choose the motive text. All the tables
// are static, because the object keeps only their addresses.
TALVEX_BANCO(cobBancoRendimento, TRUVeBancoRendimento, 633);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoRendimento, 0, "02 03 06 07 09 10 11 12 13 14 15 16 19 20 23 40 41 42 43");
// clang-format on

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

// Each code's type agrees with its text: 15 a refused write-off, 16 a refused instruction, 40 a tariff and
// 43 a write-off for protest.
const std::vector<OcorrenciaRetorno>& rendimentoOcorrencias() {
    // Built on the first call and returned by reference. The nineteen codes are the same ones
    // listed in TALVEX_BANCO_OCORRENCIAS above, so a code added to one belongs in the other too.
    // Codes 7, 11, 41 and 42 have a type but an empty text.
    static const std::vector<OcorrenciaRetorno> t = {
        {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, O::toRetornoLiquidado, "06-Liquidacao Normal"},
        {7, O::toRetornoLiquidadoParcialmente, ""},
        {9, O::toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, O::toRetornoBaixadoInstAgencia, "10-Baixa por ter sido liquidado"},
        {11, O::toRetornoTituloEmSer, ""},
        {12, O::toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {13, O::toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, O::toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, O::toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, O::toRetornoInstrucaoRejeitada, "16-Instrução Rejeitada"},
        {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Ordem de Protesto"},
        {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Ordem de Sustação"},
        {23, O::toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {40, O::toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação) "},
        {41, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
        {42, O::toRetornoRetiradoDeCartorio, ""},
        {43, O::toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
    };
    // The reference stays valid until the program ends, since the list is static.
    return t;
}

// A motive number means something only together with its occurrence. Number 5 is a bad due date
// here, but in the write-off list it is a title already written off or settled. That is why the
// lists stay separate and are grouped by occurrence type further down.
const std::vector<MotivoRejeicao> kRendimentoMotivosEntrada = {
    {3, "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
    {4, "04-Sigla do Estado inválida"},
    {5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {6, "06-Código do Banco inválido"},
    {8, "08-Nome do sacado não informado"},
    {10, "10-Logradouro não informado "},
    {14, "14-Registro em duplicidade"},
    {19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, "20-Valor de IOF não numérico"},
    {21, "21-Movimento para título não cadastrado no sistema"},
    {22, "22-Valor de desconto + abatimento maior que o valor do título"},
    {25, "25-CNPJ ou CPF do sacado inválido (aceito com restrições)"},
    {26, "26-Espécie de documento inválida"},
    {27, "27-Data de emissão do título inválida"},
    {28, "28-Seu número não informado"},
    {29, "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {30, "30-Valor do título não numérico ou inválido"},
    {36, "36-Valor de permanência (mora) não numérico"},
    {37, "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
    {38, "38-Valor de desconto/abatimento não numérico ou inválido"},
    {39, "39-Valor de abatimento não numérico"},
    {42, "42-Título já existente em nossos registros. Nosso número não aceito"},
    {43, "43-Título enviado em duplicidade nesse movimento"},
    {44, "44-Título zerado ou em branco; ou não numérico na remessa"},
    {46, "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {52, "52-Sacador/Avalista não informado"},
    {53, "53-Prazo de vencimento do título excede ao da contratação"},
    {54, "54-Banco informado não é nosso correspondente 140-142"},
    {55, "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {56, "56-Nosso número no correspondente não foi informado"},
    {57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
         "protesto inválido"},
    {58, "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {60, "60-CNPJ/CPF do sacado inválido – título recusado"},
    {87, "87-Excede Prazo máximo entre emissão e vencimento"},
};

// Only three numbers have a text for a refused write-off; any other number falls to the "Outros
// Motivos" wording set in kRendimentoMotivos.
const std::vector<MotivoRejeicao> kRendimentoMotivosBaixa = {
    {5, "05-Solicitação de baixa para título já baixado ou liquidado"},
    {6, "06-Solicitação de baixa para título não registrado no sistema"},
    {8, "08-Solicitação de baixa para título em float"},
};

// Several numbers overlap the entry list with another meaning: 22 is a discount plus rebate above
// the title value there, and a title written off or settled here. Copying a row from one list to
// the other can therefore give a wrong explanation to the user.
const std::vector<MotivoRejeicao> kRendimentoMotivosInstrucao = {
    {4, "04-Data de vencimento não numérica ou inválida"},
    {5, "05-Data de Vencimento inválida ou fora do prazo mínimo"},
    {14, "14-Registro em duplicidade"},
    {19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {20, "20-Campo livre não informado"},
    {21, "21-Título não registrado no sistema"},
    {22, "22-Título baixado ou liquidado"},
    {26, "26-Espécie de documento inválida "},
    {27, "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {28, "28-Título tem instrução de cartório ativa"},
    {29, "29-Título não tem instrução de carteira ativa"},
    {30, "30-Existe instrução de não protestar, ativa para o título"},
    {36, "36-Valor de permanência (mora) não numérico"},
    {37, "37-Título Descontado – Instrução não permitida para a carteira"},
    {38, "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {39, "39-Título em cartório"},
    {40, "40-Instrução recusada – Reprovado no Represamento para Análise"},
    {44, "44-Título zerado ou em branco; ou não numérico na remessa "},
    {51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {53, "53-Prazo de vencimento do título excede ao da contratação"},
    {57, "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para "
         "protesto inválido"},
    {99, "99-Ocorrência desconhecida na remessa"},
};

// The motives of refused entries, write-offs and instructions, three digits each; a code not listed reads
// "<code> - Outros Motivos".
const TabelaMotivos kRendimentoMotivos = {
    .grupos = {{{O::toRetornoRegistroRecusado}, kRendimentoMotivosEntrada},
               {{O::toRetornoBaixaRejeitada}, kRendimentoMotivosBaixa},
               {{O::toRetornoInstrucaoRejeitada}, kRendimentoMotivosInstrucao}},
    .semMotivo = "%1 - Outros Motivos",
    .largura = 3,
};

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

// Everything the inherited code needs to know about this bank is set here, before any other method
// can run on the object. The fp members receive addresses, so each table behind them has to
// outlive the object; a plain local table would leave them dangling when the constructor ends.
TRUVeBancoRendimento::TRUVeBancoRendimento(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    // Own rows for the remittance occurrences, beside the standard set from remessaPadrao().
    // Changing the title value is 47 in this table and 20 in the codigos table below, so the two
    // can't be merged or swapped.
    static const TabelaOcorrenciasRemessa remessas = {
        .linhas = {{O::toRemessaAlterarControleParticipante, 7},
                   {O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaNaoProtestar, 10},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 18},
                   {O::toRemessaAlterarValorTitulo, 47}},
        .comuns = remessaPadrao(),
    };
    fpOcorrenciasRemessa = &remessas;
    // The second code table agrees with the first on 7, 8 and 18, then goes its own way: it has
    // rows for bankruptcy protest, cancelling a protest and wallet transfers, and none of its own
    // for "do not protest", which is 10 above.
    static const TabelaOcorrenciasRemessa codigos = {
        .linhas = {{O::toRemessaProtestoFinsFalimentares, 3},
                   {O::toRemessaAlterarControleParticipante, 7},
                   {O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 18},
                   {O::toRemessaCancelarInstrucaoProtesto, 19},
                   {O::toRemessaAlterarValorTitulo, 20},
                   {O::toRemessaTransferenciaCarteira, 23},
                   {O::toRemessaDevTransferenciaCarteira, 24},
                   {O::toRemessaOutrasOcorrencias, 31}},
        .comuns = remessaPadrao(),
    };
    fpCodigosRemessa = &codigos;
    // The kinds of document come from the bradesco400 set, with one row of this bank's own, "OU"
    // written as "99".
    static const TabelaEspecies especies{.linhas = {{"OU", "99"}},
                                         .comuns = especies::bradesco400(),
                                         .apara = true,
                                         .foraComoChave = true,
                                         .corte = 2};
    fpEspecies400 = &especies;
    // LerDetalheRetorno400 checks its fields against this same layout, so both places have to name
    // the same one, or fields would be checked at positions other than those they were read from.
    fpRetornoDetalhe400 = &rendimento::retornoDetalhe();
    Identificar({.numero = 633, .digito = 2, .nome = "RENDIMENTO"});
    // These widths reappear as literal numbers in DefineCampoLivreCodigoBarras and, for the 11, in
    // CalcularDigitoVerificador. A change here has to be made there as well.
    Identificar({.tamanhoNossoNumero = 11, .tamanhoConta = 7, .tamanhoCarteira = 2});
    // Its titles are written in CNAB 400 only: a CNAB 240 file would be headers and trailers without them.
    fpRecusaRemessa240 = QStringLiteral("O Banco Rendimento recebe remessas somente no layout CNAB 400.");
    // Header and detail come from the record tables; the third place, where a bank with its own
    // trailer such as Safra puts that layout, is null.
    static const Tabelas400 tabelas400{&rendimento::header(), &rendimento::detalhe(), nullptr};
    fpTabelas400 = &tabelas400;
    static const TabelaOcorrenciasRetorno ocorrenciasRetorno{rendimentoOcorrencias(),
                                                             O::toRetornoOutrasOcorrencias, "", ""};
    fpOcorrenciasRetorno = &ocorrenciasRetorno;
    fpMotivosRejeicao = &kRendimentoMotivos;
    fpCampoNossoNumero = CampoNossoNumero::CarteiraNumeroDigito;
}

// The number is padded to 11 places before the wallet goes in front, so the two wallet digits fall
// under weights 2 and 7 however short the number is. With wallet "09" and number 2 the sum is 9 x
// 7 + 2 x 2 = 67, which leaves 1 when divided by 11, and the digit is "P". The result is therefore
// text and can't be stored as a number.
QString TRUVeBancoRendimento::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Weights 2 to 7 from the right over wallet and number; remainder 1 reads "P", 0 reads "0".
    return DigitoModulo11P(RUVeTitulo->Carteira() + fitLeft(RUVeTitulo->NossoNumero(), 11));
}

// Builds the 25 positions of the free field: 4 of agency, 2 of wallet, 11 of number, 7 of account
// and a closing zero. Agency "1234", wallet "09", number 1 and account "56789" give "1234" "09"
// "00000000001" "0056789" "0".
QString TRUVeBancoRendimento::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    // A longer account keeps its last seven characters, and a shorter one is filled up to seven.
    // Punctuation is removed from the agency only.
    return fitLeft(onlyDigits(c->Agencia()), 4) + fitLeft(RUVeTitulo->Carteira(), 2) +
           fitLeft(RUVeTitulo->NossoNumero(), 11) + fitLeft(c->Conta().right(7), 7) + QLatin1Char('0');
}

// Sets the fields whose value depends on a rule of this bank. Others in the layout, such as
// numeroDocumento, bairro and cep, are not set here. The field names must match those in
// rendimento::detalhe() or in the common detail under it.
void TRUVeBancoRendimento::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeSacado& s = t->Sacado();
    QString nossoNumero, digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, t);
    // A fixed fine is turned into its percentage of the document.
    long double multa = t->PercentualMulta;
    // When MultaValorFixo is set, PercentualMulta holds an amount of money, not a percentage. A
    // fixed fine of 5.00 on a document of 250.00 becomes 5 / 250 x 100 = 2 percent. A document
    // value of zero gives a fine of zero, which avoids the division.
    if (t->MultaValorFixo) {
        const long double valor = t->ValorDocumento().toDouble();
        multa = valor > 0 ? (long double)t->PercentualMulta / valor * 100.0L : 0.0L;
    }
    // A protest date counts only when it falls after the due date; on the due date or before it,
    // zero days are written. Due on the 10th with protest on the 15th gives 5. The record has two
    // places for this count.
    const bool protesto = t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento();
    // A discount date before the year 2000 is treated as not filled in, and the record then gets a
    // null date.
    const bool desconto = t->DataDesconto.isValid() && t->DataDesconto >= QDate(2000, 1, 1);

    // The fine code is "2" for a fixed fine too, because multa is already a percentage by this
    // point. Every collection kind other than tcVinculada is written as "1".
    w.set("nossoNumero", nossoNumero)
        .set("digito", digito)
        .set("codigoMulta", t->PercentualMulta > 0 ? "2" : "0")
        .setAmount("multa", multa)
        .set("caracteristica", t->CaracTitulo == TRUVeCaracTitulo::tcVinculada ? "2" : "1")
        .setDate("dataDesconto", desconto ? t->DataDesconto : QDate())
        .set("tipoInscricaoSacado", codigoPessoa({"01", "02", "04", "04"}, s.Pessoa))
        .set("avalista", s.SacadoAvalista.NomeAvalista)
        .setCount("diasProtesto", protesto ? t->Vencimento().daysTo(t->DataProtesto()) : 0);
}

void TRUVeBancoRendimento::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                                 std::vector<CnabRecordWriter>& ARegistros) {
    // Without a second line there is nothing for this record to carry, so none is added and
    // ASequencial goes unused.
    if (t->Mensagem.size() < 2)
        return;
    CnabRecordWriter m(rendimento::mensagem());
    // Copying starts at index 1, because the record has no field for the first line. With the
    // lines A, B and C, B goes to linha2 and C to linha3; the last one with a field is the fifth.
    cnabLinhas(m, {"linha2", "linha3", "linha4", "linha5"}, t->Mensagem, 1);
    m.setCount("sequencial", ASequencial);
    ARegistros.push_back(m);
}

// Works in two ways. When LeCedenteRetorno is set, the assignor is taken from the file, so there
// is nothing to compare. Otherwise the company code in the file has to equal the assignor's code
// filled up to 14 places, and a different one is refused as belonging to another account.
void TRUVeBancoRendimento::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const CnabRecordReader header = HeaderDoRetorno(rendimento::retornoHeader(), ARetorno);
    const QString codigo = header.trimmed("codigoEmpresa");
    // The company code is checked before anything changes.
    if (!comp->LeCedenteRetorno && codigo != fitLeft(cedente->CodigoCedente, 14))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código da empresa"), codigo,
                                                cedente->CodigoCedente);
    tomarCedenteRetorno400(comp, header, inscricaoRetorno400(ARetorno), codigo,
                           header.trimmed("nomeEmpresa"));
    if (comp->LeCedenteRetorno) {
        // The company code itself holds the agency and the account: "12340056789" gives agency
        // "1234" and account "0056789". The account is cut from the field as read, not from the
        // trimmed copy, because its place is found by counting columns.
        cedente->SetAgencia(codigo.left(4).trimmed());
        // The account stands in positions 31 to 37, inside the company code.
        const CnabPartesValor empresa(rendimento::codigoEmpresaRetorno(), header.text("codigoEmpresa"));
        cedente->SetConta(empresa.text("conta").trimmed());
    }
}

// Reads one detail record into the title. The checks come first, so a record they refuse has not
// yet changed the title.
void TRUVeBancoRendimento::LerDetalheRetorno400(TRUVeTitulo* t, const CnabRecordReader& r) {
    TRUVeBoleto* comp = boleto();
    const CnabRecordLayout& detalhe = rendimento::retornoDetalhe();
    conferirCampos(r, detalhe,
                   {"ocorrencia", "motivo", "indicadorCredito", "dataOcorrencia", "vencimento", "dataCredito",
                    "valor", "iof", "abatimento", "desconto", "juros", "outrosCreditos", "valorRecebido",
                    "despesaCobranca"});
    conferirNossoNumero400(r, detalhe, comp->NomeArqRetorno);
    t->SeuNumero = r.text("seuNumero");
    t->NumeroDocumento = r.trimmed("numeroDocumento");
    // This has to run before the next line, which reads the type it stores in OcorrenciaOriginal;
    // the motive text below is looked up by that type.
    TomarOcorrenciaDoRetorno(t, r);
    const O tipo = t->OcorrenciaOriginal.Tipo;
    const qint64 motivo = r.integer("motivo");
    // Zero means the bank gave no motive, and both lists stay as they were. Motive 5 reads as a
    // bad due date under occurrence 3, and as a title already written off or settled under
    // occurrence 15.
    if (motivo > 0) {
        t->MotivoRejeicaoComando << r.text("motivo");
        t->DescricaoMotivoRejeicaoComando << CodMotivoRejeicaoToDescricao(tipo, int(motivo));
    }
    t->DataOcorrencia = r.date("dataOcorrencia");
    // A blank or invalid due date in the file leaves the title's own due date in place, whereas
    // the occurrence date above is assigned whatever it holds.
    if (r.date("vencimento").isValid())
        t->SetVencimento(r.date("vencimento"));
    t->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(t, r, {"iof", "abatimento", "desconto", "juros", "outrosCreditos", "valorRecebido"});
    t->SetNossoNumero(r.trimmed("nossoNumero"));
    t->SetCarteira(r.text("carteira"));
    t->ValorDespesaCobranca = r.currency("despesaCobranca");
    // The credit date is taken only when the indicator is above zero and the date is valid;
    // otherwise the title keeps the one it had.
    if (r.integer("indicadorCredito") > 0 && r.date("dataCredito").isValid())
        t->DataCredito = r.date("dataCredito");
}
