// Banco da Amazônia: identity, nosso número size and digit, barcode, printed fields, the remittance's file
// name and the CNAB 240 remittance.
#include "bankslip/banks/ruve_banco_amazonia.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/banks/ruve_banco_amazonia_registros.h"
#include "bankslip/banks/ruve_bancos_movimentos.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

TALVEX_BANCO(cobBancoDaAmazonia, TRUVeBancoAmazonia, 3);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobBancoDaAmazonia, 400, "02 03 05 06 07 08 09 10 11 12 13 14 15 16 19 20 21 22 23 24 25 28 31 32 33 34 35 36 37 38 39 44 46 72 96 97 98");
TALVEX_BANCO_OCORRENCIAS(cobBancoDaAmazonia, 240, "02 03 04 05 06 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 44 50");
// clang-format on

using namespace talvex::bankslip;

TRUVeBancoAmazonia::TRUVeBancoAmazonia(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const TabelaEspecies especies{
        .linhas = {{"DM", "02"}, {"RC", "17"}, {"NP", "12"}, {"NS", "16"}, {"ND", "19"}, {"DS", "04"}},
        .apara = true};
    fpEspecies240 = &especies;
    fpMovimentos240 = &movimentos::cnab240();
    fpRecusaRemessa400 = QStringLiteral("CNAB 400 não implementado.");
    fpTiposRegistroRetorno400 = QStringLiteral("17");
    fpRetornoDetalhe400 = &amazonia::retornoDetalhe400B();
    Identificar({.numero = 3, .digito = 5, .nome = "Banco da Amazônia"});
    Identificar({.tamanhoNossoNumero = 16, .tamanhoAgencia = 3, .tamanhoConta = 7});
    Identificar({.tamanhoCarteira = 3});
    fpCodigosMoraAceitos = QStringLiteral("123");
    static const TabelasRemessa240 tabelas240{&amazonia::headerArquivo(), &amazonia::headerLote(),
                                              &amazonia::segmentoP(),     &amazonia::segmentoQ(),
                                              &amazonia::segmentoR(),     &cnab240::trailerLote(),
                                              &amazonia::trailerArquivo()};
    fpTabelas240 = &tabelas240;
    fpAgenciaDVObrigatorio = fpContaDVObrigatorio = false;
    fpLeituraSegmentoU240 = LeituraSegmentoU240::Padrao;
}

bool TRUVeBancoAmazonia::LayoutCnab400() const {
    return boleto()->LayoutRemessa == TRUVeLayoutRemessa::c400;
}

int TRUVeBancoAmazonia::CalcularTamMaximoNossoNumero(const QString& Carteira, const QString&,
                                                     const QString&) {
    // A return holds numbers of its own size, which the titles read from it keep.
    if (m_tamanhoRetorno > 0)
        return m_tamanhoRetorno;
    const QString convenio = boleto()->Cedente()->Convenio.trimmed();
    if (convenio.isEmpty())
        throw ERUVeBoleto(
            QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado."));
    const int inicio = Carteira == QLatin1String("001") ? 20 : 10;
    return convenio.size() <= 4 && inicio != 20 ? 16 : inicio;
}

QString TRUVeBancoAmazonia::NossoNumeroEscrito(TRUVeTitulo* t) {
    const int tamanho = CalcularTamMaximoNossoNumero(t->Carteira());
    if (t->Carteira() == QLatin1String("001"))
        return t->NossoNumero().leftJustified(tamanho, QLatin1Char(' '), true);
    return fitLeft(t->NossoNumero(), tamanho);
}

QString TRUVeBancoAmazonia::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // The first 11 characters of the number at the layout's size, weights 7, 8, 9 then 2 to 9 from the left;
    // remainder 0 gives 0 and 1 gives X.
    const QString digitos = onlyDigits(RUVeTitulo->NossoNumero());
    const QString texto = RUVeTitulo->Carteira() == QLatin1String("001")
                              ? digitos.leftJustified(fpTamanhoMaximoNossoNum, QLatin1Char(' '), true)
                              : fitLeft(digitos, fpTamanhoMaximoNossoNum);
    static const int pesos[11] = {7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    int soma = 0;
    for (int i = 0; i < 11 && i < texto.size(); ++i)
        soma += (texto.at(i).isDigit() ? texto.at(i).digitValue() : 0) * pesos[i];
    const int resto = soma % 11;
    return resto == 0 ? QStringLiteral("0") : resto == 1 ? QStringLiteral("X") : QString::number(11 - resto);
}

QString TRUVeBancoAmazonia::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    if (RUVeTitulo->Carteira() == QLatin1String("001")) {
        const QString digitos = onlyDigits(RUVeTitulo->NossoNumero());
        return c->Agencia() + c->AgenciaDigito + fitLeft(digitos.right(7), 7) +
               RUVeTitulo->Vencimento().toString(QStringLiteral("ddMMyy")) + QStringLiteral("00000000");
    }
    return fitLeft(onlyDigits(c->Agencia()), fpTamanhoAgencia) + fitLeft(onlyDigits(c->AgenciaDigito), 1) +
           fitLeft(onlyDigits(c->Convenio), 4) +
           fitLeft(onlyDigits(RUVeTitulo->NossoNumero()), fpTamanhoMaximoNossoNum) + QStringLiteral("8");
}

QString TRUVeBancoAmazonia::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    QString campo = NossoNumeroEscrito(RUVeTitulo);
    if (boleto()->Cedente()->Convenio.size() == 4 && RUVeTitulo->Carteira() != QLatin1String("001"))
        campo += QLatin1Char('.') + CalcularDigitoVerificador(RUVeTitulo);
    return campo;
}

QString TRUVeBancoAmazonia::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    bool ok = false;
    const qint64 conta = textToInteger(c->Conta(), ok);
    return c->Agencia() + QLatin1Char('-') + c->AgenciaDigito + QStringLiteral(" / ") +
           QString::number(ok ? conta : 0) + QLatin1Char('-') + c->ContaDigito;
}

QString TRUVeBancoAmazonia::CalcularNomeArquivoRemessa() {
    const TRUVeBoleto* comp = boleto();
    // Three digits of extension: the 999th file of a day is the last, never an existing one taken again.
    return NomeArquivoRemessaDoDia(
        QStringLiteral("VAN_AMZ") + comp->Now().date().toString(QStringLiteral("yyyyMMdd")) +
            fitLeft(comp->Cedente()->CodigoCedente, 10) +
            (LayoutCnab400() ? QStringLiteral("_CNAB400REM.") : QStringLiteral("_CNAB240REM.")),
        QString(), 1, 3);
}

void TRUVeBancoAmazonia::CompletarHeaders240(CnabRecordWriter& AArquivo, CnabRecordWriter& ALote) {
    const TRUVeCedente* c = boleto()->Cedente();
    AArquivo.set("convenio", onlyDigits(c->Convenio))
        .set("nomeBanco", "BANCO DA AMAZONIA")
        .set("reservadoEmpresa", boleto()->Homologacao ? "REMESSA-TESTE" : "REMESSA-PRODUCAO");
    ALote.set("convenio", onlyDigits(c->Convenio));
}

void TRUVeBancoAmazonia::CompletarSegmentos240(TRUVeTitulo* t, CnabRecordWriter& p, CnabRecordWriter& q,
                                               CnabRecordWriter* r) {
    const TRUVeCedente* c = boleto()->Cedente();
    const int w = int(integerOrZero(t->Carteira()));
    const int tipoDocumento = int(c->TipoDocumento) == 0 ? 1 : int(c->TipoDocumento);

    // The number field: zeros and a blank digit for a bank-issued title of the bank's own wallets that has
    // no number yet, else the number and its digit; leading zeros off, then at least seven positions.
    bool numerico = false;
    const qint64 valorNumero = textToInteger(t->NossoNumero(), numerico);
    static const QList<int> carteirasDoBanco{11, 31, 51, 12, 15, 17};
    QString escrito, digito;
    if (carteirasDoBanco.contains(w) && c->ResponEmissao != TRUVeResponEmissao::tbCliEmite && numerico &&
        valorNumero == 0) {
        escrito = QString(20, QLatin1Char('0'));
        digito = QStringLiteral(" ");
    } else {
        escrito = NossoNumeroEscrito(t);
        if (CalcularTamMaximoNossoNumero(t->Carteira()) != 20 && c->Convenio.size() != 7)
            digito = CalcularDigitoVerificador(t);
    }
    qsizetype inicio = 0;
    while (inicio + 1 < escrito.size() && escrito.at(inicio) == QLatin1Char('0'))
        ++inicio;
    // Never cut: a number longer than seven positions is sent whole.
    const QString numero = escrito.remove(0, inicio) + digito;
    const QString campoNumero = numero.size() < 7 ? fitLeft(numero, 7) : numero;

    const QString movimento = DefineMovimento240(t);
    const bool temBaixa = t->DataBaixa.isValid() && t->DataBaixa > t->Vencimento();
    QString codigoBaixa;
    if (movimento == QLatin1String("31") && temBaixa)
        codigoBaixa = QStringLiteral("3");
    else if (!t->DataProtesto().isValid() || t->DataProtesto() <= t->Vencimento() || temBaixa)
        codigoBaixa = QStringLiteral("1");
    else
        codigoBaixa = QStringLiteral("2");
    const bool protesto = t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento();
    const qint64 diasProtesto = protesto ? t->Vencimento().daysTo(t->DataProtesto()) : 0;
    if (diasProtesto > 99)
        throw ERUVeBoleto(
            QStringLiteral("Título %1: o protesto %2 dias após o vencimento não cabe no arquivo "
                           "(até 99 dias).")
                .arg(t->NumeroDocumento.isEmpty() ? t->NossoNumero() : t->NumeroDocumento)
                .arg(diasProtesto));

    // The bank's codes for wallet, document, issue, kind, interest, discount, protest and write-off.
    p.set("nossoNumero", campoNumero)
        .set("carteira", QString::number(w).left(1))
        .set("tipoDocumento", QString::number(tipoDocumento))
        .set("emissao", CodigoEmissao240(kEmissaoCliente240))
        .set("agenciaCobradora", c->Agencia())
        .set("agenciaCobradoraDigito", DefineAgenciaDigito())
        .set("especie", DefineEspecieDoc(t))
        .set("codigoMora", t->ValorMoraJuros > 0 ? "1" : "3")
        .set("codigoDesconto", t->ValorDesconto > Currency(0) ? (t->DataDesconto.isValid() ? "1" : "3") : "0")
        .set("codigoProtesto", !protesto ? "3" : (diasProtesto > 5 ? "1" : "2"))
        .setCount("diasProtesto", diasProtesto)
        .set("codigoBaixa", codigoBaixa);

    q.set("endereco", DefineEnderecoSacado240(t).trimmed());

    // The fine runs from the interest's date.
    r->setDate("dataMulta", t->PercentualMulta > 0 ? t->DataMoraJuros : QDate());
}

void TRUVeBancoAmazonia::CompletarTrailers240(CnabRecordWriter& ALote, CnabRecordWriter& AArquivo) {
    // The batch trailer carries no count nor sum of the titles.
    ALote.setCount("quantidadeSimples", 0).setAmount("valorSimples", Currency(0));
    AArquivo.set("quantidadeContas", fpTamanhoMaximoNossoNum == 20 ? "000003" : "");
}
