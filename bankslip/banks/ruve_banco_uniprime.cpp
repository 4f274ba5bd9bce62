// Uniprime and Sisprime: identity, CNAB 400 records and the instruction rules of each.
#include "bankslip/banks/ruve_banco_uniprime.h"
#include "bankslip/selecao_bancos.h"

#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

TALVEX_BANCO(cobUniprime, TRUVeBancoUniprime, 99);
TALVEX_BANCO(cobUniprimeNortePR, TRUVeBancoSisprime, 84);
TALVEX_BANCO(cobBancoSisprime, TRUVeBancoSisprime);

// clang-format off
TALVEX_BANCO_OCORRENCIAS(cobUniprime, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 66 68 69 73 74");
TALVEX_BANCO_OCORRENCIAS(cobUniprime, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 66 73");
TALVEX_BANCO_OCORRENCIAS(cobUniprimeNortePR, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 66 68 69 73 74");
TALVEX_BANCO_OCORRENCIAS(cobUniprimeNortePR, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 66 73");
TALVEX_BANCO_OCORRENCIAS(cobBancoSisprime, 400, "02 03 06 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 27 28 29 30 32 33 34 35 40 55 66 68 69 73 74");
TALVEX_BANCO_OCORRENCIAS(cobBancoSisprime, 240, "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 66 73");
// clang-format on

namespace talvex::bankslip {

using K = CnabKind;

const CnabRecordLayout& uniprime::header400() {
    static const CnabRecordLayout layout("Uniprime header", CnabCase::Upper, cnab400::header(), {});
    return layout;
}

// Bradesco's record "1" with blanks for the automatic debit, no payer message and the title's first message
// line at the end.
const CnabRecordLayout& uniprime::detalhe400() {
    static const CnabRecordLayout layout("Uniprime registro 1", CnabCase::Upper, bradesco::registro1(),
                                         {
                                             {"brancos0", 2, 19, K::Blanks},
                                             {"brancos3", 315, 12, K::Blanks},
                                             {"mensagem", 335, 60, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& uniprime::mensagem400() {
    static const CnabRecordLayout layout("Uniprime registro 2", CnabCase::Upper, cnab400::mensagem(),
                                         {
                                             {"brancos", 322, 45, K::Blanks},
                                             {"nossoNumero", 383, 11, K::Numeric},
                                             {"digitoNossoNumero", 394, 1, K::Alpha},
                                         });
    return layout;
}

const CnabRecordLayout& uniprime::trailer400() {
    static const CnabRecordLayout layout("Uniprime trailer", CnabCase::Upper, cnab400::trailer(), {});
    return layout;
}

namespace {

QString uniprimeTitulo(TRUVeTitulo* t) {
    return QStringLiteral("título \"%1\" (nosso número \"%2\")").arg(t->NumeroDocumento, t->NossoNumero());
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoUniprime::TRUVeBancoUniprime(TRUVeBanco* AOwner) : TRUVeBancoBradesco(AOwner) {
    static const std::vector<EspecieDocumento> siglas = {{"DM", "01"}, {"NP", "02"},  {"NS", "03"},
                                                         {"CS", "04"}, {"REC", "05"}, {"LC", "10"},
                                                         {"ND", "11"}, {"DS", "12"},  {"Outros", "99"}};
    static const TabelaEspecies especies{.linhas = siglas, .apara = true, .foraComoChave = true};
    fpEspecies240 = fpEspecies400 = &especies;
    fpRecusaRemessa240 = QStringLiteral("Não permitido para o layout deste banco.");
    Identificar({.numero = 99, .digito = 10, .nome = "Uniprime"});
    Identificar({.tamanhoNossoNumero = 11, .tamanhoAgencia = 4, .tamanhoConta = 7});
    Identificar({.tamanhoCarteira = 2, .parametroMovimento = "MX"});
    static const Tabelas400 tabelas400{&uniprime::header400(), &uniprime::detalhe400(),
                                       &uniprime::trailer400()};
    fpTabelas400 = &tabelas400;
    // No detail of 444 characters, as Bradesco has.
    fpOutroTamanhoRegistro400 = 0;
    fpPosicaoNossoNumeroRetorno = {38, 71};
}

TRUVeBancoSisprime::TRUVeBancoSisprime(TRUVeBanco* AOwner) : TRUVeBancoUniprime(AOwner) {
    fpFamilia = talvex::bankslip::bradescoFamilia::Banco::Sisprime;
    Identificar({.numero = 84, .nome = "SISPRIME"});
}

const TabelaMotivos* TRUVeBancoUniprime::MotivosRejeicao() {
    return bradescoFamilia::motivos(fpFamilia, boleto()->LayoutRemessa);
}

void TRUVeBancoUniprime::DefineNossoNumeroRemessa(QString& NossoNumero, QString& Digito,
                                                  TRUVeTitulo* ATitulo) {
    const QString atual = ATitulo->NossoNumero();
    const QString digitos = fitLeft(onlyDigits(atual), 11);
    const bool semNumero = integerOrZero(digitos) == 0;
    if (boleto()->Cedente()->ResponEmissao == TRUVeResponEmissao::tbBancoEmite && semNumero) {
        // The bank numbers the title.
        NossoNumero = QString(11, QLatin1Char('0'));
        Digito = QStringLiteral("0");
        return;
    }
    if (semNumero)
        throw ERUVeBoleto(
            QStringLiteral("%1: sem nosso número, e a emissão não é do banco").arg(uniprimeTitulo(ATitulo)));
    NossoNumero = atual;
    Digito = CalcularDigitoVerificador(ATitulo);
}

QString TRUVeBancoUniprime::DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) {
    const QDate& protesto = ATitulo->DataProtesto();
    if (protesto.isValid() && protesto > ATitulo->Vencimento()) {
        const qint64 dias = ATitulo->Vencimento().daysTo(protesto);
        // Two digits for the days: a longer count would reach the bank as another one.
        if (dias > 99)
            throw ERUVeBoleto(QStringLiteral("%1: protesto %2 dias após o vencimento; o banco aceita até 99")
                                  .arg(uniprimeTitulo(ATitulo))
                                  .arg(dias));
        return QStringLiteral("06") + fitLeft(QString::number(dias), 2);
    }
    if (TipoOcorrenciaToCodRemessa(ATitulo->OcorrenciaOriginal.Tipo) == QLatin1String("31"))
        return QStringLiteral("9999");
    return fitLeft(ATitulo->Instrucao1.trimmed(), 2).left(2) +
           fitLeft(ATitulo->Instrucao2.trimmed(), 2).left(2);
}

QString TRUVeBancoSisprime::DefineInstrucoesProtestoBaixa(TRUVeTitulo* ATitulo) {
    int tipo = int(integerOrZero(ATitulo->Instrucao1));
    if (tipo == 0) {
        if (ATitulo->DiasDeProtesto() < 1)
            tipo = ATitulo->DiasDeNegativacao() >= 1 ? 7 : 3;
        else
            tipo = ATitulo->TipoDiasProtesto() == TRUVeTipoDiasIntrucao::diUteis ? 2 : 1;
    }
    const QDate& vencimento = ATitulo->Vencimento();
    qint64 dias = 0;
    switch (tipo) {
    case 1:
        dias = qAbs(ATitulo->DataProtesto().toJulianDay() - vencimento.toJulianDay());
        break;
    case 2:
        if (vencimento.isValid())
            for (QDate d = vencimento.addDays(1); d <= ATitulo->DataProtesto(); d = d.addDays(1))
                dias += d.dayOfWeek() <= 5 ? 1 : 0;
        break;
    case 7:
        dias = qAbs(ATitulo->DataNegativacao().toJulianDay() - vencimento.toJulianDay());
        break;
    case 3:
    case 99:
        break;
    default:
        tipo = 0;
    }
    if ((tipo == 1 || tipo == 2 || tipo == 7) && (dias < 5 || dias > 55))
        throw ERUVeBoleto(QStringLiteral("%1: o número de dias a protestar / negativar deve ser mínimo 05 a "
                                         "máximo 55 dias")
                              .arg(uniprimeTitulo(ATitulo)));
    return fitLeft(QString::number(tipo), 2) + fitLeft(QString::number(dias), 2);
}

void TRUVeBancoUniprime::CompletarDetalhe400(TRUVeTitulo* t, CnabRecordWriter& w) {
    const TRUVeCedente* cedente = boleto()->Cedente();
    if (cedente->ContaDigito.size() != 1)
        throw ERUVeBoleto(QStringLiteral("%1: o dígito da conta \"%2\" deve ter um caractere")
                              .arg(uniprimeTitulo(t), cedente->ContaDigito));
    QString nossoNumero, digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, t);
    const QString especie = DefineEspecieDoc(t);
    if (especie.size() != 2)
        throw ERUVeBoleto(QStringLiteral("%1: espécie \"%2\" sem código de dois caracteres")
                              .arg(uniprimeTitulo(t), especie));
    const TRUVeSacado& s = t->Sacado();
    const QDate dataDesconto = dataDesde2000(t->DataDesconto);
    const qint64 carteira = integerOrZero(t->Carteira());
    const qint64 agencia = integerOrZero(onlyDigits(cedente->Agencia()));
    const qint64 conta = integerOrZero(onlyDigits(cedente->Conta()));

    w.setCount("carteira", carteira)
        .setCount("agencia", agencia)
        .setCount("conta", conta)
        .set("contaDigito", cedente->ContaDigito)
        .set("seuNumero", t->SeuNumero)
        .set("codigoMulta", t->PercentualMulta > 0 ? "2" : "0")
        .setAmount("percentualMulta", (long double)t->PercentualMulta)
        .set("nossoNumero", nossoNumero)
        .set("digitoNossoNumero", digito)
        .setAmount("descontoDia", t->ValorDescontoAntDia)
        .set("carteiraEnvio", t->CarteiraEnvio == TRUVeCarteiraEnvio::tceCedente ? "2" : "1")
        .setDate("emissao", t->DataDocumento)
        .setAmount("moraDiaria", (long double)t->ValorMoraJuros)
        .setDate("dataDesconto", dataDesconto)
        .setAmount("valorDesconto", t->ValorDesconto)
        .set("tipoInscricao", DefineTipoInscricaoSacado(t))
        .set("inscricao", s.CNPJCPF)
        .set("endereco", QStringList{s.Logradouro, s.Numero, s.Bairro, s.Cidade, s.UF}.join(QLatin1Char(' ')))
        .set("mensagem", t->Mensagem.value(0));
}

void TRUVeBancoUniprime::RegistrosSeguintes400(TRUVeTitulo* t, int ASequencial,
                                               std::vector<CnabRecordWriter>& ARegistros) {
    if (t->Mensagem.size() <= 1)
        return;
    const TRUVeCedente* cedente = boleto()->Cedente();
    QString nossoNumero, digito;
    DefineNossoNumeroRemessa(nossoNumero, digito, t);
    const qint64 carteira = integerOrZero(t->Carteira());
    const qint64 agencia = integerOrZero(onlyDigits(cedente->Agencia()));
    const qint64 conta = integerOrZero(onlyDigits(cedente->Conta()));
    CnabRecordWriter m(uniprime::mensagem400());
    m.set("mensagem2", t->Mensagem.value(1))
        .set("mensagem3", t->Mensagem.value(2))
        .set("mensagem4", t->Mensagem.value(3))
        .set("mensagem5", t->Mensagem.value(4))
        .setCount("carteira", carteira)
        .setCount("agencia", agencia)
        .setCount("conta", conta)
        .set("contaDigito", cedente->ContaDigito)
        .set("nossoNumero", nossoNumero)
        .set("digitoNossoNumero", digito)
        .setCount("sequencial", ASequencial);
    ARegistros.push_back(m);
}
