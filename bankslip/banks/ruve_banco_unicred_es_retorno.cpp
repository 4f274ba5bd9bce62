// Unicred do Brasil (Unicred ES), bank 136: its CNAB 400 return reader, the hooks of the CNAB 240 reader and
// the complement texts of its returns.
#include "bankslip/banks/ruve_banco_unicred.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_generic_records.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include "bankslip/banks/ruve_banco_unicred_es_retorno_registros.h"
#include <QHash>

namespace talvex::bankslip::unicred {

// clang-format off
// clang-format on

} // namespace talvex::bankslip::unicred

namespace talvex::bankslip {
namespace {

// The complement texts the bank's manual words; the codes a return carries without one read empty.
const QHash<QString, QString>& complementosES() {
    // The keys have the form CodComplementoMovimento produces: numbers without leading zeros and
    // letter codes in capitals. A row keyed "07" or "c7" would never be found.
    static const QHash<QString, QString> t = {
        {QStringLiteral("1"), QStringLiteral("01 - Código do Banco Inválido")},
        {QStringLiteral("4"), QStringLiteral("04 - Código de Movimento Não Permitido para a Carteira")},
        {QStringLiteral("5"), QStringLiteral("05 - Código de Movimento Inválido")},
        {QStringLiteral("6"), QStringLiteral("06 - Tipo/Número de Inscrição do Beneficiário Inválidos")},
        {QStringLiteral("7"), QStringLiteral("07 - Agência/Conta/DV Inválido")},
        {QStringLiteral("8"), QStringLiteral("08 - Nosso Número Inválido")},
        {QStringLiteral("9"), QStringLiteral("09 - Nosso Número Duplicado")},
        {QStringLiteral("10"), QStringLiteral("10 - Carteira Inválida")},
        {QStringLiteral("12"), QStringLiteral("12 - Tipo de Documento Inválido")},
        {QStringLiteral("15"), QStringLiteral("15 - Característica da Cobrança Incompatível")},
        {QStringLiteral("16"), QStringLiteral("16 - Data de Vencimento Inválida")},
        {QStringLiteral("17"), QStringLiteral("17 - Data de Vencimento Anterior à Data de Emissão")},
        {QStringLiteral("18"), QStringLiteral("18 - Vencimento Fora do Prazo de Operação")},
        {QStringLiteral("20"), QStringLiteral("20 - Valor do Título Inválido")},
        {QStringLiteral("24"), QStringLiteral("24 - Data de Emissão Inválida")},
        {QStringLiteral("25"), QStringLiteral("25 - Data de Emissão Posterior à Data de Entrada")},
        {QStringLiteral("26"), QStringLiteral("26 - Código de Juros de Mora Inválido")},
        {QStringLiteral("27"), QStringLiteral("27 - Valor/Taxa de Juros de Mora Inválido")},
        {QStringLiteral("28"), QStringLiteral("28 - Código do Desconto Inválido")},
        {QStringLiteral("29"), QStringLiteral("29 - Valor do Desconto Maior ou Igual ao Valor do Título")},
        {QStringLiteral("30"), QStringLiteral("30 - Desconto a Conceder Não Confere")},
        {QStringLiteral("33"), QStringLiteral("33 - Valor do Abatimento Inválido")},
        {QStringLiteral("34"), QStringLiteral("34 - Valor do Abatimento Maior ou Igual ao Valor do Título")},
        {QStringLiteral("37"), QStringLiteral("37 - Código para Protesto Inválido")},
        {QStringLiteral("38"), QStringLiteral("38 - Prazo para Protesto Inválido")},
        {QStringLiteral("39"), QStringLiteral("39 - Pedido de Protesto Não Permitido para o Título")},
        {QStringLiteral("40"), QStringLiteral("40 - Título com Ordem de Protesto Emitida")},
        {QStringLiteral("41"),
         QStringLiteral("41 - Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto")},
        {QStringLiteral("45"), QStringLiteral("45 - Nome do Pagador Não Informado")},
        {QStringLiteral("46"), QStringLiteral("46 - Tipo/Número de Inscrição do Pagador Inválidos")},
        {QStringLiteral("47"), QStringLiteral("47 - Endereço do Pagador Não Informado")},
        {QStringLiteral("48"), QStringLiteral("48 - CEP Inválido")},
        {QStringLiteral("52"), QStringLiteral("52 - Unidade da Federação Inválida")},
        {QStringLiteral("57"), QStringLiteral("57 - Código da Multa Inválido")},
        {QStringLiteral("58"), QStringLiteral("58 - Data da Multa Inválida")},
        {QStringLiteral("59"), QStringLiteral("59 - Valor/Percentual da Multa Inválido")},
        {QStringLiteral("60"), QStringLiteral("60 - Movimento para Título Não Cadastrado")},
        {QStringLiteral("63"), QStringLiteral("63 - Entrada para Título já Cadastrado")},
        {QStringLiteral("79"), QStringLiteral("79 - Data de Juros de Mora Inválida")},
        {QStringLiteral("80"), QStringLiteral("80 - Data do Desconto Inválida")},
        {QStringLiteral("86"), QStringLiteral("86 - Seu Número Inválido")},
        {QStringLiteral("101"), QStringLiteral("101 - Data da apresentação inferior à data de vencimento")},
        {QStringLiteral("150"), QStringLiteral("150 - Erro de preenchimento do título")},
        {QStringLiteral("160"), QStringLiteral("160 - Sacado Apresentou Quitação do Título")},
        {QStringLiteral("A5"), QStringLiteral("A5 - Título Liquidado")},
        {QStringLiteral("C7"), QStringLiteral("C7 – Título não registrado na CIP")},
        {QStringLiteral("C10"), QStringLiteral("C10 - Protesto: Título precisa estar em Aberto")},
        {QStringLiteral("E23"), QStringLiteral("E23 – Quantidade de pagamentos parciais, deve ser 99")},
    };
    return t;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

QString TRUVeBancoUnicredES::CodComplementoMovimento(const QString& ACodigo) {
    const QString codigo = ACodigo.trimmed();
    // This test has to come before the numeric one, which would read "00" as 0 and return nothing.
    // It is an exact match, so "0" and "000" do read empty.
    if (codigo == QLatin1String("00"))
        return QStringLiteral("00 - Sem Complemento a informar");
    bool numerico = false;
    const int numero = int(textToInteger(codigo, numerico));
    // Going through the number removes leading zeros: "07" becomes 7, is looked up as "7" and
    // gives "07 - Agência/Conta/DV Inválido". A number without a row gives an empty string.
    if (numerico)
        return numero < 1 ? QString() : complementosES().value(QString::number(numero));
    // Letter codes are matched in capitals, so "c10" finds "C10". A blank code finds nothing and
    // reads empty.
    return complementosES().value(codigo.toUpper());
}

QString TRUVeBancoUnicredES::DefinerCnpjCPFRetorno240(const QString& ALinha) {
    // An individual's tax id is the last 11 digits of the field.
    const CnabRecordReader header(generic::retornoHeader240(), ALinha, 1);
    const QString inscricao = header.text("inscricao");
    // Type "1" marks an individual here, one character where the CNAB 400 detail has "01". For
    // example, "00012345678901" is cut to "12345678901"; for other types the field is returned
    // whole.
    return header.text("tipoInscricao") == QLatin1String("1") ? inscricao.right(11) : inscricao;
}

void TRUVeBancoUnicredES::LerSegmentoTRetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AT) {
    // The inherited reading comes first because the lines below replace the numbers it may have
    // set and add the complement after it.
    TRUVeBancoUnicredRS::LerSegmentoTRetorno240(ATitulo, AT);
    // Both numbers are the document number; the complement is the segment's last reading.
    ATitulo->SeuNumero = ATitulo->NumeroDocumento = AT.text("numeroDocumento");
    const QString codigo = AT.trimmed("complemento");
    // A blank complement adds neither a code nor a text, so the two lists keep the same length.
    // Unlike the CNAB 400 reader, this one does not put "00" in its place.
    if (codigo.isEmpty())
        return;
    ATitulo->MotivoRejeicaoComando << codigo;
    // The text may be empty for a code the table does not have; it is added all the same, because
    // texts are matched to codes by position.
    ATitulo->DescricaoMotivoRejeicaoComando << CodComplementoMovimento(codigo);
}

void TRUVeBancoUnicredES::LerSegmentoURetorno240(TRUVeTitulo* ATitulo, const CnabRecordReader& AU) {
    TRUVeBancoUnicredRS::LerSegmentoURetorno240(ATitulo, AU);
    ATitulo->CodigoLiquidacao = AU.text("canalLiquidacao");
    // The description is derived from the code just stored, so the two cannot disagree. The code
    // itself stays as text, with its leading zeros: "333" is kept and described as "333 Pix".
    ATitulo->CodigoLiquidacaoDescricao =
        CodigoLiquidacaoDescricao(int(integerOrZero(ATitulo->CodigoLiquidacao)));
    // Set after the inherited reading, so an amount that step may have stored here does not
    // remain.
    ATitulo->ValorOutrasDespesas = Currency(0);
}

// The constructor's ten digits are too short for the numbers a return carries. The 17 covers the
// longest piece LerDetalheRetorno400 takes from its field.
void TRUVeBancoUnicredES::IniciarLeituraRetorno(TRUVeLayoutRemessa ALayout) {
    fpTamanhoMaximoNossoNum = ALayout == TRUVeLayoutRemessa::c240 ? 19 : 17;
}

// The longer limit belongs to the reading alone. If it stayed, titles handled later through the
// same bank object would be held to 17 or 19 digits and not to the ten of this bank.
void TRUVeBancoUnicredES::EncerrarLeituraRetorno(TRUVeLayoutRemessa) {
    fpTamanhoMaximoNossoNum = 10;
}

// The bank, the account and the company code are checked first; the file's number, its date and
// the beneficiary are stored afterwards. New checks belong before those assignments, so that a
// refused file leaves them untouched.
void TRUVeBancoUnicredES::LerHeaderRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    // value(0) gives an empty line for an empty list, where direct indexing would be invalid.
    const CnabRecordReader header(unicred::retornoHeaderES400(), ARetorno.value(0), 1);
    // A bank field that is zero or not a number is passed on as -1, which cannot equal a real bank
    // code.
    ChecarBancoDoRetorno(integerOrZero(header.text("banco")) > 0 ? integerOrZero(header.text("banco")) : -1);
    const QString codigoEmpresa = header.trimmed("codigoEmpresa");
    const QString nomeEmpresa = header.trimmed("nomeEmpresa");

    // The account stands in the first detail; a file of header and trailer only has none.
    const std::optional<CnabRecordReader> primeira =
        DetalheDaContaRetorno400(unicred::retornoCedenteES400(), ARetorno);
    // Without a first detail these stay empty, and the steps below must test primeira before they
    // use them.
    const QString agencia = primeira ? primeira->trimmed("agencia") : QString();
    const QString agenciaDigito = primeira ? primeira->text("agenciaDigito") : QString();
    const QString conta = primeira ? primeira->trimmed("conta") : QString();
    const QString contaDigito = primeira ? primeira->text("contaDigito") : QString();
    // The individual's type has two characters in this record, "01"; comparing with the "1" of the
    // CNAB 240 header would never match. As there, an individual's tax id is the last 11
    // characters.
    const bool pessoaFisica = primeira && primeira->text("tipoInscricao") == QLatin1String("01");
    const QString inscricao = !primeira      ? QString()
                              : pessoaFisica ? primeira->text("inscricao").right(11)
                                             : primeira->text("inscricao");
    // A file with only a header and trailer has no account to compare, so this check is skipped
    // and the company code is what remains to identify the beneficiary.
    if (primeira)
        ValidarDadosRetorno(agencia, conta);
    // The codes are compared only when the beneficiary is not taken from the file. With
    // LeCedenteRetorno the file's code is about to replace the stored one, so a difference is
    // expected.
    if (!comp->LeCedenteRetorno && codigoEmpresa != fitLeft(cedente->CodigoCedente, 14))
        talvex::bankslip::cnabRecusarOutraConta(QStringLiteral("código da empresa"), codigoEmpresa,
                                                cedente->CodigoCedente);

    comp->NumeroArquivo = int(header.integer("numeroArquivo"));
    // A zero or blank date leaves DataArquivo as it was.
    if (integerOrZero(header.text("dataGravacao")) > 0)
        comp->DataArquivo = header.date("dataGravacao");
    // With no detail, only the name and the code from the header can be taken over; with one, the
    // tax id, branch and account go along.
    if (comp->LeCedenteRetorno && !primeira)
        TomarCedenteDoRetorno({.nome = nomeEmpresa, .codigo = codigoEmpresa});
    else if (comp->LeCedenteRetorno)
        TomarCedenteDoRetorno400(pessoaFisica, inscricao, codigoEmpresa, nomeEmpresa, agencia, agenciaDigito,
                                 conta, contaDigito);
}

void TRUVeBancoUnicredES::LerDetalheRetorno400(TRUVeTitulo* titulo, const CnabRecordReader& r) {
    // With one of these origins the occurrence field gives the type; with any other, the origin
    // itself is read as a shipment code. The match is on the text, so "1" is not "01".
    static const QStringList origensDeRetorno = {
        QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("06"), QStringLiteral("07"),
        QStringLiteral("09"), QStringLiteral("13"), QStringLiteral("14")};
    titulo->SeuNumero = r.text("seuNumero");
    titulo->NumeroDocumento = r.text("numeroDocumento");
    const QString ocorrencia = r.text("ocorrencia");
    const QString origem = r.text("origem");
    // Origin "01" with occurrence "06" looks up 6 as a return code. Origin "02" ignores the
    // occurrence and gives toRemessaBaixar. Origins "06" and "09" also have rows in remessasES,
    // but the list above sends them to the occurrence.
    titulo->OcorrenciaOriginal.Tipo = origensDeRetorno.contains(origem)
                                          ? CodOcorrenciaToTipo(int(integerOrZero(ocorrencia)))
                                          : CodOcorrenciaToTipoRemessa(int(integerOrZero(origem)));
    // The stored code comes from the occurrence field even when the type was taken from the
    // origin; a blank one is stored as "00".
    titulo->OcorrenciaOriginal.SetCodeFromReturn(ocorrencia.trimmed().isEmpty() ? QStringLiteral("00")
                                                                                : ocorrencia);
    // Five codes: the four complements and the origin.
    for (const char* campo : {"complemento1", "complemento2", "complemento3", "complemento4", "origem"}) {
        QString codigo = r.text(campo);
        // Blanks become "00", so each detail adds exactly five codes, and a position in the list
        // tells which field a code came from.
        if (codigo.trimmed().isEmpty())
            codigo = QStringLiteral("00");
        titulo->MotivoRejeicaoComando << codigo;
        // One text per code, so that codes and texts stay in step.
        titulo->DescricaoMotivoRejeicaoComando << CodComplementoMovimento(codigo);
    }
    // The dates of this record are read only when the field holds a number above zero; otherwise
    // the title keeps the date it had.
    if (integerOrZero(r.text("dataOcorrencia")) > 0)
        titulo->DataOcorrencia = r.date("dataOcorrencia");
    if (integerOrZero(r.text("vencimento")) > 0)
        titulo->SetVencimento(r.date("vencimento"));
    titulo->SetValorDocumento(r.currency("valor"));
    LerQuantiasRetorno(titulo, r, {"abatimento", "desconto", "juros", "valorRecebido"});
    titulo->ValorPago = r.currency("valorPago");
    // The full number is 17 characters; without LerNossoNumeroCompleto the last one is dropped, so
    // "00000012345678901" is stored as "0000001234567890".
    titulo->SetNossoNumero(r.text("nossoNumero").left(boleto()->LerNossoNumeroCompleto ? 17 : 16));
    titulo->ValorDespesaCobranca = r.currency("despesaCobranca");
    const QString banco = r.text("bancoCobrador");
    bool numerico = false;
    const int numeroBanco = int(textToInteger(banco, numerico));
    // A collecting bank that is not numeric becomes -1, which keeps it apart from a field that
    // really says zero.
    titulo->Liquidacao.Banco = numerico ? numeroBanco : -1;
    titulo->Liquidacao.Agencia = r.text("agenciaCobradora");
    // No field of this record is read into the origin, so it is emptied and a value from before
    // cannot pass for one of this return.
    titulo->Liquidacao.Origem.clear();
    if (integerOrZero(r.text("dataCredito")) > 0)
        titulo->DataCredito = r.date("dataCredito");
}
