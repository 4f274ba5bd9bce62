// Banese: identity, nosso número digit, ASBACE key, barcode, printed fields, the CNAB 400 remittance and
// return, and its code tables.
#include "bankslip/banks/ruve_banco_banese.h"

#include "bankslip/banks/ruve_banco_banese_records.h"
#include "bankslip/banks/ruve_banco_banrisul.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <vector>

namespace talvex::bankslip {
namespace {

using O = TRUVeTipoOcorrencia;

struct Ocorrencia {
    int codigo;
    O tipo;
    const char* descricao;
    bool so240;
};

// clang-format off
const Ocorrencia kOcorrencias[] = {
    {2, O::toRetornoRegistroConfirmado, "02-Entrada Confirmada", false},
    {3, O::toRetornoRegistroRecusado, "03-Entrada Rejeitada", false},
    {4, O::toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira - Entrada", false},
    {5, O::toRetornoTransferenciaCarteiraBaixa, "05-Transferencia Carteira - Baixa", false},
    {6, O::toRetornoLiquidado, "06-Liquidação", false},
    {7, O::toRetornoRecebimentoInstrucaoConcederDesconto, "07-Confirmação do Recebimento da Instrução de Desconto", false},
    {8, O::toRetornoRecebimentoInstrucaoCancelarDesconto, "08-Confirmação do Recebimento do Cancelamento do Desconto", false},
    {9, O::toRetornoBaixado, "09-Baixa", false},
    {11, O::toRetornoTituloEmSer, "11-Título em Carteira(Em Ser)", false},
    {12, O::toRetornoAbatimentoConcedido, "12-Confirmação do Recebimento de Instruções de Abatimento", false},
    {13, O::toRetornoAbatimentoCancelado, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento", false},
    {14, O::toRetornoVencimentoAlterado, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento", false},
    {17, O::toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após Baixa ou Liquidação de Título não Registrado", false},
    {19, O::toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação de Recebimento de Instrução de Protesto", false},
    {20, O::toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto", false},
    {21, O::toRetornoSegundaViaInstrumentoProtesto, "21-Solicitação de Segunda Via de Instrumento de Protesto", false},
    {22, O::toRetornoSegundaViaInstrumentoProtestoCartorio, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório", false},
    {23, O::toRetornoEncaminhadoACartorio, "23-Remessa a Cartório", false},
    {24, O::toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Retirada de Cartório e Manutenção em Carteira", false},
    {25, O::toRetornoBaixaPorProtesto, "25-Protestado e Baixado", false},
    {26, O::toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada", false},
    {27, O::toRetornoDadosAlterados, "27-Confirmação do Pedido de Alteração Outros Dados", false},
    {28, O::toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas", false},
    {29, O::toRetornoOcorrenciasDoSacado, "29-Ocorrência do Sacado", true},
    {30, O::toRetornoAlteracaoDadosRejeitados, "30-Alteração de Outros Dados Rejeitada", false},
    {33, O::toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito", true},
    {34, O::toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito", true},
    {35, O::toRetornoDesagendamentoDebitoAutomatico, "35-Confirmação do Cancelamento do Débito Automático Agendado", true},
    {40, O::toRetornoAlteracaoSeuNumero, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente", false},
    {42, O::toRetornoRecebimentoInstrucaoAlterarDados, "42-Confirmação da Alteração dos Dados do Sacado", false},
    {43, O::toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador Avalista", false},
    {51, O::toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Sacado", false},
    {52, O::toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA Não Reconhecido pelo Sacado", false},
    {53, O::toRetornoTituloDDARecusadoCIP, "53-Título DDA Recusado pela CIP", false},
    {98, O::toRetornoProtestado, "98-Instrução de Protesto Processada", false},
    {99, O::toRetornoRemessaRejeitada, "99-Remessa Rejeitada", false},
};

struct Motivo {
    int codigo;
    const char* descricao;
};

const Motivo kMotivosBaixa[] = {
    {9, "COMANDADA BANCO"}, {10, "COMANDADA CLIENTE ARQUIVO"}, {11, "COMANDADA CLIENTE ONLINE"},
    {12, "DECURSO PRAZO CLIENTE"}, {13, "DECURSO PRAZO BANCO"}, {14, "PROTESTADO"}, {15, "TITULO EXCLUIDO"},
};

const Motivo kMotivosLiquidacao[] = {
    {1, "POR SALDO"}, {2, "POR CONTA"}, {3, "NO PROPRIO BANCO"}, {4, "COMPENSAÇÃO ELETRONICA"},
    {5, "COMPENSAÇÃO CONVENCIONAL"}, {6, "POR MEIO ELETRÔNICO"}, {7, "DEPOIS DE FERIADO LOCAL"},
    {8, "EM CARTÓRIO"},
};

const Motivo kMotivosTarifa[] = {
    {1, "TARIFAS DE EXTRATO DE POSIÇÃO"}, {2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
    {3, "TARIFA DE SUSTAÇÃO"}, {4, "TARIFA DE PROTESTO"}, {5, "TARIFA DE OUTRAS INSTRUÇOES"},
    {6, "TARIFA DE OUTRAS OCORRENCIAS"}, {7, "TARIFA DE ENVIO DE DUPLICATA AO SACADO"},
    {8, "CUSTAS DE PROTESTO"}, {9, "CUSTAS DE SUSTAÇÃO DE PROTESTO"}, {10, "CUSTAS DE CARTÓRIO DISTRIBUIDOR"},
    {11, "CUSTAS DE EDITAL"}, {12, "TARIFA SOBRE DEVOLUCAO E TITULO VENCIDO"},
    {13, "TARIFA SOBRE REGISTRO COBRADO NA BAIXA"}, {14, "TARIFA SOBRE REAPRESENTAÇÃO AUTOMATICA"},
    {15, "TARIFA SOBRE RATEIO DE CRÉDITO"}, {16, "TARIFA SOBRE INFORMAÇÃO VIA FAX"},
    {17, "TARIFA SOBRE PRORROGAÇÃO DE VENCIMENTO"}, {18, "TARIFA SOBRE ALTERAÇÃO DE ABATIMENTO/DESCONTO"},
    {19, "TARIFA SOBRE ARQUIVO MENSAL"}, {20, "TARIFA EMISSÃO BOLETO EMITIDO PELO BANCO"},
};

const Motivo kMotivosRejeicao[] = {
    {1, "CODIGO DO BANCO INVALIDO"},
    {4, "CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"},
    {6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"},
    {7, "AGENCIA/CONTA/DV INVALIDO"},
    {8, "NOSSO NUMERO INVALIDO"},
    {9, "NOSSO NUMERO DUPLICADO"},
    {16, "DATA DE VENCIMENTO INVALIDA"},
    {19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"},
    {20, "VALOR DO TITULO INVALIDO"},
    {21, "ESPECIE DO TITULO INVALIDO"},
    {45, "NOME DO SACADO NAO INFORMADO"},
    {48, "CEP INVALIDO"},
    {63, "ENTRADA TITULO JA CADASTRADO"},
    {67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"},
    {68, "DEBITO AUTOMATICO AGENDADO"},
};
// clang-format on

template <std::size_t N> QString motivo(const Motivo (&tabela)[N], int codigo) {
    for (const Motivo& m : tabela)
        if (m.codigo == codigo)
            return QString::fromUtf8(m.descricao);
    return padLeft(QString::number(codigo), 2) + QStringLiteral(" - Outros Motivos");
}

QString movimento400(O tipo) {
    switch (tipo) {
    case O::toRemessaBaixar:
        return QStringLiteral("02");
    case O::toRemessaConcederAbatimento:
        return QStringLiteral("04");
    case O::toRemessaCancelarAbatimento:
        return QStringLiteral("05");
    case O::toRemessaAlterarVencimento:
        return QStringLiteral("06");
    case O::toRemessaAlterarNumeroControle:
        return QStringLiteral("08");
    case O::toRemessaProtestar:
        return QStringLiteral("09");
    case O::toRemessaCancelarInstrucaoProtesto:
        return QStringLiteral("18");
    case O::toRemessaCancelarInstrucaoProtestoBaixa:
        return QStringLiteral("20");
    case O::toRemessaOutrasOcorrencias:
        return QStringLiteral("31");
    default:
        return QStringLiteral("01");
    }
}

QString especieRetorno(const QString& campo) {
    if (campo.trimmed().isEmpty())
        return QStringLiteral("99");
    switch (campo.trimmed().toInt()) {
    case 1:
    case 21:
        return QStringLiteral("DM");
    case 2:
    case 22:
        return QStringLiteral("NP");
    case 3:
    case 23:
        return QStringLiteral("NS");
    case 4:
    case 24:
        return QStringLiteral("CS");
    case 5:
    case 25:
        return QStringLiteral("RC");
    case 10:
    case 30:
        return QStringLiteral("LC");
    case 11:
    case 31:
        return QStringLiteral("DS");
    default:
        return QStringLiteral("DV");
    }
}

// An integer of the account as the bank's records hold it, digits only.
qint64 contaInteira(const TRUVeCedente* c) {
    bool ok = false;
    const qint64 conta = c->Conta().trimmed().toLongLong(&ok);
    if (!ok || conta < 0)
        throw ERUVeBoleto(QStringLiteral("Conta \"%1\" inválida para o Banese: só dígitos.").arg(c->Conta()));
    return conta;
}

} // namespace
} // namespace talvex::bankslip

using namespace talvex::bankslip;

TRUVeBancoBanese::TRUVeBancoBanese(TRUVeBanco* AOwner) : TRUVeBancoClass(AOwner) {
    fpDigito = 7;
    fpNome = QStringLiteral("Banese");
    fpNumero = 47;
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoAgencia = 2;
    fpTamanhoConta = 9;
    fpTamanhoCarteira = 2;
}

QString TRUVeBancoBanese::ASBACE() const {
    if (fASBACE.isEmpty())
        return QStringLiteral("      ");
    QStringList grupos;
    for (qsizetype i = 0; i < fASBACE.size(); i += 4)
        grupos << fASBACE.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

QString TRUVeBancoBanese::CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) {
    // Modulus 11, weights 2 to 9 from the right, over the branch and the bank's eight digits.
    const QString documento =
        padLeft(boleto()->Cedente()->Agencia().trimmed(), 3).right(3) + RUVeTitulo->NossoNumero().right(8);
    if (onlyDigits(documento) != documento)
        throw ERUVeBoleto(QStringLiteral("Agência \"%1\" ou nosso número \"%2\" inválido para o Banese: "
                                         "só dígitos.")
                              .arg(boleto()->Cedente()->Agencia(), RUVeTitulo->NossoNumero()));
    int soma = 0, peso = 2;
    for (qsizetype i = documento.size() - 1; i >= 0; --i) {
        soma += documento.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return QString::number(resto > 1 ? 11 - resto : 0);
}

QString TRUVeBancoBanese::MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) {
    const QString numero = RUVeTitulo->NossoNumero().trimmed();
    // The bank's number is eight digits: a ninth would push the check digit out of the field.
    if (numero.size() > 8 &&
        onlyDigits(numero.left(numero.size() - 8)).count(QLatin1Char('0')) != numero.size() - 8)
        throw ERUVeBoleto(QStringLiteral("Nosso número \"%1\" inválido para o Banese: são aceitos até 8 "
                                         "dígitos.")
                              .arg(numero));
    return padLeft(numero.right(8) + CalcularDigitoVerificador(RUVeTitulo).trimmed(), 9);
}

QString TRUVeBancoBanese::MontarCampoCodigoCedente(TRUVeTitulo*) {
    const TRUVeCedente* c = boleto()->Cedente();
    return c->Agencia() + QLatin1Char('/') + padLeft(QString::number(contaInteira(c)), 8) + c->ContaDigito;
}

QString TRUVeBancoBanese::CalcularCampoASBACE(TRUVeTitulo* RUVeTitulo) {
    const TRUVeCedente* c = boleto()->Cedente();
    const QString agencia = c->Agencia().trimmed();
    const QString numeroConta = QString::number(contaInteira(c));
    const QString conta = numeroConta.size() > 8 ? numeroConta + c->ContaDigito
                                                 : (padLeft(numeroConta, 8) + c->ContaDigito).trimmed();
    // The key holds two digits of branch and nine of account: other sizes would shift every digit after
    // them and give a barcode of another account.
    if (agencia.size() != 2 || onlyDigits(agencia) != agencia)
        throw ERUVeBoleto(
            QStringLiteral("Agência \"%1\" inválida para o campo livre (chave ASBACE) do Banese: são "
                           "necessários 2 dígitos.")
                .arg(c->Agencia()));
    if (conta.size() != TamanhoConta() || onlyDigits(conta) != conta)
        throw ERUVeBoleto(QStringLiteral("Conta \"%1\" com dígito \"%2\" inválida para o campo livre "
                                         "(chave ASBACE) do "
                                         "Banese: são necessários 8 dígitos de conta e 1 de dígito.")
                              .arg(c->Conta(), c->ContaDigito));
    const QString base = agencia + conta + MontarCampoNossoNumero(RUVeTitulo) + QStringLiteral("047");
    return base + TRUVeBanrisul::CalculaDigitosChaveASBACE(base);
}

QString TRUVeBancoBanese::DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) {
    fASBACE = CalcularCampoASBACE(RUVeTitulo);
    return fASBACE;
}

QString TRUVeBancoBanese::CodigoLiquidacao_Descricao(int CodLiquidacao) {
    switch (CodLiquidacao) {
    case 2:
        return QStringLiteral("Casa Lotérica");
    case 3:
        return QStringLiteral("Agências CAIXA");
    case 4:
        return QStringLiteral("Compensação Eletrônica");
    case 5:
        return QStringLiteral("Compensação Convencional");
    case 6:
        return QStringLiteral("Internet Banking");
    case 7:
        return QStringLiteral("Correspondente Bancário");
    case 8:
        return QStringLiteral("Em Cartório");
    default:
        return QString();
    }
}

TRUVeTipoOcorrencia TRUVeBancoBanese::CodOcorrenciaToTipo(int CodOcorrencia) {
    const bool c240 = boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240;
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == CodOcorrencia && (c240 || !o.so240))
            return o.tipo;
    return O::toRetornoOutrasOcorrencias;
}

QString TRUVeBancoBanese::TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia) {
    const bool c240 = boleto()->LayoutRemessa == TRUVeLayoutRemessa::c240;
    for (const Ocorrencia& o : kOcorrencias)
        if (o.tipo == TipoOcorrencia && (c240 || !o.so240))
            return padLeft(QString::number(o.codigo), 2);
    return QStringLiteral("02");
}

QString TRUVeBancoBanese::TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia) {
    const int codigo = TipoOcorrenciaToCod(TipoOcorrencia).toInt();
    for (const Ocorrencia& o : kOcorrencias)
        if (o.codigo == codigo)
            return QString::fromUtf8(o.descricao);
    return QString();
}

QString TRUVeBancoBanese::CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo) {
    switch (TipoOcorrencia) {
    case O::toRetornoBaixado:
        return motivo(kMotivosBaixa, CodMotivo);
    case O::toRetornoLiquidado:
        return motivo(kMotivosLiquidacao, CodMotivo);
    case O::toRetornoTarifaOcorrencias:
        return motivo(kMotivosTarifa, CodMotivo);
    case O::toRetornoRegistroRecusado:
    case O::toRetornoEntradaRejeitadaCarne:
        return motivo(kMotivosRejeicao, CodMotivo);
    default:
        return QString();
    }
}

void TRUVeBancoBanese::GerarRegistroHeader400(int, talvex::bankslip::RemittanceFile& ARemessa) {
    const TRUVeCedente* c = boleto()->Cedente();
    CnabRecordWriter w(banese::header400());
    w.set("conta", onlyDigits(c->Conta().trimmed().left(11)))
        .set("nomeCedente", c->Nome)
        .setDate("dataGravacao", boleto()->Now().date());
    w.appendTo(ARemessa);
}

void TRUVeBancoBanese::GerarRegistroTransacao400(TRUVeTitulo* t, talvex::bankslip::RemittanceFile& aRemessa) {
    const TRUVeCedente* c = boleto()->Cedente();
    const TRUVeSacado& s = t->Sacado();
    const TRUVeSacadoAvalista& avalista = s.SacadoAvalista;
    const QString tipoAvalista = avalista.CNPJCPF.isEmpty()                  ? QStringLiteral("0")
                                 : avalista.Pessoa == TRUVePessoa::pFisica   ? QStringLiteral("1")
                                 : avalista.Pessoa == TRUVePessoa::pJuridica ? QStringLiteral("2")
                                                                             : QStringLiteral("9");
    // Only the bank's issuing says "the bank prints": every other responsibility, pre-printed slips
    // included, is the beneficiary's own issue.
    const bool bancoEmite = c->ResponEmissao == TRUVeResponEmissao::tbBancoEmite ||
                            c->ResponEmissao == TRUVeResponEmissao::tbBancoReemite;
    QString instrucoes;
    if (t->DataProtesto().isValid() && t->DataProtesto() > t->Vencimento())
        instrucoes =
            QStringLiteral("P6") + padLeft(QString::number(t->Vencimento().daysTo(t->DataProtesto())), 2);
    else
        instrucoes = padLeft(t->Instrucao1.trimmed(), 2) + padLeft(t->Instrucao2.trimmed(), 2);
    bool ok = false;
    const int carteira = t->Carteira().trimmed().toInt(&ok);
    const QString mensagem = t->Mensagem.isEmpty() ? QString() : t->Mensagem.first();

    CnabRecordWriter w(banese::detalhe400());
    w.set("tipoInscricao", c->TipoInscricao == TRUVePessoaCedente::pFisica ? "01" : "02")
        .set("inscricao", c->CNPJCPF())
        .set("conta", onlyDigits(c->Conta().trimmed().left(11)))
        .set("seuNumero", t->SeuNumero)
        .set("nossoNumero",
             (t->NossoNumero().right(8) + CalcularDigitoVerificador(t)).leftJustified(10, QLatin1Char('0')))
        .set("codigoMulta", t->PercentualMulta > 0 ? "1" : "0")
        .setAmount("multa", (long double)t->PercentualMulta)
        .set("tipoAvalista", tipoAvalista)
        .set("inscricaoAvalista", avalista.CNPJCPF)
        .set("carteira", QString::number(ok ? carteira : 0).left(1))
        .set("movimento", movimento400(t->OcorrenciaOriginal.Tipo))
        .set("numeroDocumento", t->NumeroDocumento)
        .setDate("vencimento", t->Vencimento())
        .setAmount("valor", t->ValorDocumento())
        .set("emissao", bancoEmite ? "00000" : "00501")
        .set("distribuicao", bancoEmite ? "21" : "01")
        .set("aceite", t->Aceite == TRUVeAceiteTitulo::atSim ? "A" : "N")
        .setDate("dataDocumento", t->DataDocumento)
        .set("instrucoes", instrucoes)
        .set("codigoJuros", t->ValorMoraJuros > 0 ? "0" : "9")
        .setAmount("juros", (long double)t->ValorMoraJuros)
        .setDate("dataDesconto", t->DataDesconto >= QDate(2000, 1, 1) ? t->DataDesconto : QDate())
        .setAmount("desconto", t->ValorDesconto)
        .setAmount("iof", t->ValorIOF)
        .setAmount("abatimento", t->ValorAbatimento)
        .set("tipoSacado", s.Pessoa == TRUVePessoa::pFisica     ? "01"
                           : s.Pessoa == TRUVePessoa::pJuridica ? "02"
                                                                : "99")
        .set("inscricaoSacado", s.CNPJCPF)
        .set("nomeSacado", s.NomeSacado)
        .set("endereco", s.Logradouro + s.Numero)
        .set("bairro", s.Bairro)
        .set("cep", s.CEP)
        .set("cidade", s.Cidade)
        .set("uf", s.UF)
        .set("mensagem", mensagem)
        .setCount("sequencial", aRemessa.size() + 1);
    w.appendTo(aRemessa);
}

void TRUVeBancoBanese::GerarRegistroTrailler400(talvex::bankslip::RemittanceFile& ARemessa) {
    CnabRecordWriter w(banese::trailer400());
    w.setCount("sequencial", ARemessa.size() + 1);
    w.appendTo(ARemessa);
}

void TRUVeBancoBanese::LerRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    bool ok = false;
    const int banco = ARetorno.value(0).mid(76, 3).toInt(&ok);
    if (!ok || banco != Numero())
        throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + Nome());
    const CnabRecordReader header(banese::retornoHeader400(), ARetorno.at(0), 1);
    const QString nome = header.trimmed("nomeCedente");
    const QString conta = header.trimmed("conta");
    const QDate dataArquivo = header.date("dataArquivo");
    const QString primeira = ARetorno.value(1);
    const bool fisica = primeira.mid(1, 2).trimmed().toInt() == 1;
    const QString cnpjcpf = fisica ? primeira.mid(6, 11) : primeira.mid(3, 14);

    const TRUVeCedente* c = comp->Cedente();
    if (!comp->LeCedenteRetorno) {
        if (cnpjcpf != onlyDigits(c->CNPJCPF()))
            throw ERUVeBoleto(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        // The header zero-fills the account to 11 and the register to its own size: the numbers must agree.
        bool lida = false, nossa = false;
        if (conta.toLongLong(&lida) != onlyDigits(c->Conta()).toLongLong(&nossa) || !lida || !nossa)
            throw ERUVeBoleto(QStringLiteral("Agencia\\Conta do arquivo inválido"));
    }

    // Every detail is read before anything changes: a line that cannot be read leaves the list as it was.
    struct Lido {
        QString seuNumero, numeroDocumento, nossoNumero, carteira, especie, liquidacao;
        int ocorrencia;
        QStringList motivos;
        QDate dataOcorrencia, vencimento;
        Currency valor, iof, abatimento, desconto, juros, outros, recebido, despesa;
    };
    std::vector<Lido> detalhes;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        if (!ARetorno.at(i).startsWith(QLatin1Char('1')))
            continue;
        const CnabRecordReader r(banese::retornoDetalhe400(), ARetorno.at(i), int(i + 1));
        Lido d{r.text("seuNumero"),
               r.text("numeroDocumento"),
               r.text("nossoNumero"),
               r.text("carteira"),
               especieRetorno(r.text("especie")),
               r.text("codigoLiquidacao"),
               int(r.integer("ocorrencia")),
               {},
               r.date("dataOcorrencia"),
               r.date("vencimento"),
               r.currency("valor"),
               r.currency("iof"),
               r.currency("abatimento"),
               r.currency("desconto"),
               r.currency("juros"),
               r.currency("outrosCreditos"),
               r.currency("valorRecebido"),
               r.currency("despesaCobranca")};
        const QString motivos = r.text("motivos");
        for (int m = 0; m < 4; ++m) {
            const QString codigo = motivos.mid(m * 2, 2);
            d.motivos << (codigo.trimmed().isEmpty() ? QStringLiteral("00") : codigo);
        }
        detalhes.push_back(std::move(d));
    }

    if (comp->LeCedenteRetorno) {
        TRUVeCedente* ced = comp->Cedente();
        ced->Nome = nome;
        ced->SetCNPJCPF(cnpjcpf);
        ced->SetConta(conta);
        ced->TipoInscricao = fisica ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
    }
    if (dataArquivo.isValid())
        comp->DataArquivo = dataArquivo;
    comp->ListadeBoletos().Clear();
    for (const Lido& d : detalhes) {
        TRUVeTitulo* t = comp->CriarTituloNaLista();
        t->SeuNumero = d.seuNumero;
        t->NumeroDocumento = d.numeroDocumento;
        t->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(d.ocorrencia);
        t->OcorrenciaOriginal.SetCodeFromReturn(padLeft(QString::number(d.ocorrencia), 2));
        for (const QString& m : d.motivos) {
            t->MotivoRejeicaoComando << m;
            if (m != QLatin1String("00"))
                t->DescricaoMotivoRejeicaoComando
                    << CodMotivoRejeicaoToDescricao(t->OcorrenciaOriginal.Tipo, m.toInt());
        }
        t->DataOcorrencia = d.dataOcorrencia;
        t->EspecieDoc = d.especie;
        if (d.vencimento.isValid())
            t->SetVencimento(d.vencimento);
        t->SetValorDocumento(d.valor);
        t->ValorIOF = d.iof;
        t->ValorAbatimento = d.abatimento;
        t->ValorDesconto = d.desconto;
        t->ValorMoraJuros = d.juros.toDouble();
        t->ValorOutrosCreditos = d.outros;
        t->ValorRecebido = d.recebido;
        t->SetNossoNumero(d.nossoNumero);
        t->SetCarteira(d.carteira);
        t->ValorDespesaCobranca = d.despesa;
        if (d.dataOcorrencia.isValid()) {
            t->DataCredito = d.dataOcorrencia;
            t->DataBaixa = d.dataOcorrencia;
        }
        t->CodigoLiquidacao = d.liquidacao;
    }
}
