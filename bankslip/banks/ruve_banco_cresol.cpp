// Cresol SC/RS: identity, nosso número, barcode, printed fields and the CNAB 400 remittance.
#include "bankslip/banks/ruve_banco_cresol.h"

#include "bankslip/banks/ruve_banco_cresol_records.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_remessa_registro.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>
#include <cmath>

namespace talvex::bankslip {
namespace {

// The wallet, agency and account with its digit as the detail and the message record carry them.
CnabRecordWriter& cresolConta(CnabRecordWriter& w, const TRUVeTitulo* t, const TRUVeCedente* cedente) {
    return w.set("carteira", QString::number(integerOrZero(t->Carteira())))
        .set("agencia", QString::number(integerOrZero(onlyDigits(cedente->Agencia()))))
        .set("conta", QString::number(integerOrZero(onlyDigits(cedente->Conta()))))
        .set("contaDigito", cedente->ContaDigito);
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoCresolSCRS::TRUVeBancoCresolSCRS(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    static const std::vector<EspecieDocumento> siglas = {
        {"CH", "01"}, {"DM", "02"}, {"DS", "04"}, {"DR", "06"},  {"LC", "07"}, {"NP", "12"}, {"RC", "17"},
        {"ND", "19"}, {"WR", "26"}, {"DE", "27"}, {"DAM", "28"}, {"DU", "29"}, {"EC", "30"}, {"OU", "99"}};
    static const TabelaEspecies especies{.linhas = siglas, .apara = true, .foraComoChave = true, .corte = 2};
    fpEspecies400 = &especies;
    using O = TRUVeTipoOcorrencia;
    static const TabelaOcorrenciasRemessa movimentos400 = {
        .linhas = {{O::toRemessaProtestoFinsFalimentares, 3},
                   {O::toRemessaAlterarControleParticipante, 7},
                   {O::toRemessaAlterarNumeroControle, 8},
                   {O::toRemessaCancelarInstrucaoProtestoBaixa, 10},
                   {O::toRemessaCancelarInstrucaoProtesto, 11},
                   {O::toRemessaAlterarValorTitulo, 20},
                   {O::toRemessaTransferenciaCarteira, 23},
                   {O::toRemessaDevTransferenciaCarteira, 24},
                   {O::toRemessaOutrasOcorrencias, 31}},
        .comuns = remessaPadrao(),
    };
    fpMovimentos400 = &movimentos400;
    fpRecusaRemessa240 = QStringLiteral("CNAB 240 não implementado para esse Banco!");
    fpRetornoDetalhe400 = &cresol::retornoDetalhe400();
    fpTiposRegistroRetorno400 = QStringLiteral("12");
    DefinirFicha("Bradesco", 237, 2, {.nosso = 11, .agencia = 5, .conta = 7, .carteira = 2});
    fpNumeroCorrespondente = 133;
    static const Tabelas400 tabelas400{&cresol::header400(), &cresol::detalhe400(), nullptr, false,
                                       [](const QString& l) { return cresol::maiusculas(l); }};
    fpTabelas400 = &tabelas400;
    fpCampoNossoNumero = CampoNossoNumero::CarteiraNumeroDigito;
}

QString TRUVeBancoCresolSCRS::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    fpModulo.CalculoPadrao();
    fpModulo.MultiplicadorFinal = 7;
    fpModulo.Documento = RUVeTitulo->Carteira() + RUVeTitulo->NossoNumero();
    fpModulo.Calcular();
    const int resto = fpModulo.ModuloFinal();
    if (resto == 1)
        return QStringLiteral("P");
    return resto == 0 ? QStringLiteral("0") : QString::number(11 - resto);
}

QString TRUVeBancoCresolSCRS::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    return fitLeft(QString::number(integerOrZero(cedente->Agencia())), 4) + QLatin1Char('-') +
           cedente->AgenciaDigito + QLatin1Char('/') + cedente->Conta() + QLatin1Char('-') +
           cedente->ContaDigito;
}

QString TRUVeBancoCresolSCRS::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    const QString agencia = QString::number(integerOrZero(onlyDigits(cedente->Agencia())));
    const QString conta = cedente->Conta().trimmed();
    const QString livre = (agencia.size() > 4 ? agencia : fitLeft(agencia, 4)) + RUVeTitulo->Carteira() +
                          RUVeTitulo->NossoNumero() + fitLeft(conta.right(7), 7) + QLatin1Char('0');
    // The free field is the bank's 25 digits: an agency of five digits, a wallet or an account out of form
    // would move every digit after it.
    if (livre.size() != 25 || onlyDigits(livre) != livre)
        throw ERUVeBoleto(
            QStringLiteral("Agência \"%1\", carteira \"%2\" ou conta \"%3\" não cabem no código de "
                           "barras (agência de 4 dígitos, carteira de 2 e conta de até 7)")
                .arg(cedente->Agencia(), RUVeTitulo->Carteira(), cedente->Conta()));
    return livre;
}

void TRUVeBancoCresolSCRS::NossoNumeroRemessa(TRUVeTitulo* t, QString& nosso, QString& digito) {
    nosso = t->NossoNumero();
    const QString zeros(11, QLatin1Char('0'));
    if (boleto()->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite &&
        fitLeft(onlyDigits(nosso), 11) == zeros) {
        nosso = zeros;
        digito = QStringLiteral("0");
        return;
    }
    // A title never numbered keeps the field's width: zeros, digit "0".
    digito = nosso.isEmpty() ? QStringLiteral("0") : CalcularDigitoVerificador(t);
}

void TRUVeBancoCresolSCRS::CompletarHeader400(CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    w.set("convenio", cedente->Convenio.trimmed()).set("nome", cedente->Nome.left(30));
}

void TRUVeBancoCresolSCRS::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    QString nosso;
    QString digito;
    NossoNumeroRemessa(t, nosso, digito);
    double percentualMulta = t->PercentualMulta;
    if (t->MultaValorFixo) {
        const double valor = t->ValorDocumento().toDouble();
        percentualMulta = valor > 0 ? t->PercentualMulta / valor * 100.0 : 0.0;
    }
    QStringList endereco;
    for (const QString& parte :
         {t->Sacado().Logradouro, t->Sacado().Numero, t->Sacado().Bairro, t->Sacado().Cidade, t->Sacado().UF})
        if (!parte.trimmed().isEmpty())
            endereco << parte.trimmed();
    cresolConta(w, t, cedente)
        .set("codigoMulta", t->PercentualMulta > 0 ? "2" : "0")
        .setCount("percentualMulta", qint64(std::nearbyint(percentualMulta * 100.0)))
        .set("nossoNumero", nosso)
        .set("digito", digito)
        .set("distribuicao", t->CarteiraEnvio == TRUVeCarteiraEnvio::tceCedente ? "2" : "1")
        .setDate("dataDesconto", dataDesde2000(t->DataDesconto))
        .set("endereco", endereco.join(QLatin1Char(' ')));
}

void TRUVeBancoCresolSCRS::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                                 std::vector<CnabRecordWriter>& ARegistros) {
    // The message record takes four lines of 80 characters; more would be lost at the bank.
    QStringList mensagem;
    for (const QString& linha : t->Mensagem)
        mensagem << linha;
    while (!mensagem.isEmpty() && mensagem.last().trimmed().isEmpty())
        mensagem.removeLast();
    if (mensagem.size() > 4)
        throw ERUVeBoleto(QStringLiteral("A mensagem do título \"%1\" tem %2 linhas: o registro de mensagens "
                                         "comporta 4 linhas de 80 caracteres. Reduza a mensagem.")
                              .arg(t->NumeroDocumento)
                              .arg(mensagem.size()));
    if (mensagem.isEmpty())
        return;
    QString nosso;
    QString digito;
    NossoNumeroRemessa(t, nosso, digito);
    CnabRecordWriter m(cresol::mensagem400());
    cnabLinhas(m, {"mensagem1", "mensagem2", "mensagem3", "mensagem4"}, mensagem);
    cresolConta(m, t, boleto()->Cedente())
        .set("nossoNumero", nosso)
        .set("digito", digito)
        .setCount("sequencial", ASequencial);
    ARegistros.push_back(m);
}
