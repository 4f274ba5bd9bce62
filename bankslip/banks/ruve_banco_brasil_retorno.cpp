// Banco do Brasil's own CNAB 240 and CNAB 400 return readers.
#include "bankslip/banks/ruve_banco_brasil.h"
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QHash>

namespace talvex::bankslip::brasil {
namespace {

// Characters p to p + n - 1 (1-based).
QString brasilTrecho(const QString& linha, int p, int n) {
    return linha.mid(p - 1, n);
}

qint64 brasilInteiro(const QString& text, qint64 def = 0) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : def;
}

Currency brasilValor(const QString& linha, int p, int n) {
    return Currency(double(brasilInteiro(brasilTrecho(linha, p, n))) / 100.0);
}

// Day, month and year pieces; a two-digit year falls in the window of the run-time library.
QDate brasilData(const QString& linha, int p, int anoTamanho) {
    const QString texto = brasilTrecho(linha, p, 4 + anoTamanho);
    bool ok = false;
    if (texto.toLongLong(&ok) == 0 || !ok)
        return QDate();
    int ano = texto.mid(4).toInt();
    if (anoTamanho == 2)
        ano += ano < 50 ? 2000 : 1900;
    const QDate d(ano, texto.mid(2, 2).toInt(), texto.left(2).toInt());
    return d.isValid() ? d : QDate();
}

QString brasilCodigoOcorrencia(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QStringLiteral("00") : padLeft(t, 2);
}

void brasilNaoEhDoBanco(TRUVeBoleto* comp, const QString& nome) {
    throw ERUVeBoleto(comp->NomeArqRetorno + QStringLiteral("não é um arquivo de retorno do ") + nome);
}

} // namespace

QString motivoComandoRecusado400(int codigo) {
    static const QHash<int, QString> m = {
        {1, "01-Identificação inválida"},
        {2, "02-Variação da carteira inválida"},
        {3, "03-Valor dos juros por um dia inválido"},
        {4, "04-Valor do desconto inválido"},
        {5, "05-Espécie de título inválida para carteira/variação"},
        {6, "06-Espécie de valor variável inválido"},
        {7, "07-Prefixo da agência usuária inválido"},
        {8, "08-Valor do título/apólice inválido"},
        {9, "09-Data de vencimento inválida"},
        {10, "10-Fora do prazo/só admissível na carteira"},
        {11, "11-Inexistência de margem para desconto"},
        {12, "12-O banco não tem agência na praça do sacado"},
        {13, "13-Razões cadastrais"},
        {14, "14-Sacado interligado com o sacador (só admissível em cobrança simples - cart. 11 e 17)"},
        {15, "15-Título sacado contra órgão do poder público (só admissível na carteira 11 e sem ordem de "
             "protesto)"},
        {16, "16-Título preenchido de forma irregular"},
        {17, "17-Título rasurado"},
        {18, "18-Endereço do sacado não localizado ou incompleto"},
        {19, "19-Código do cedente inválido"},
        {20, "20-Nome/endereço do cliente não informado (ECT)"},
        {21, "21-Carteira inválida"},
        {22, "22-Quantidade de valor variável inválida"},
        {23, "23-Faixa nosso número excedida"},
        {24, "24-Valor do abatimento inválido"},
        {25, "25-Novo número do título dado pelo cedente inválido (Seu número)"},
        {26, "26-Valor do IOF de seguro inválido"},
        {27, "27-Nome do sacado/cedente inválido"},
        {28, "28-Data do novo vencimento inválida"},
        {29, "29-Endereço não informado"},
        {30, "30-Registro de título já liquidado (carteira 17-tipo 4)"},
        {31, "31-Número do borderô inválido"},
        {32, "32-Nome da pessoa autorizada inválido"},
        {33, "33-Nosso número já existente"},
        {34, "34-Número da prestação do contrato inválido"},
        {35, "35-Percentual de desconto inválido"},
        {36, "36-Dias para fichamento de protesto inválido"},
        {37, "37-Data de emissão do título inválida"},
        {38, "38-Data do vencimento anterior à data da emissão do título"},
        {39, "39-Comando de alteração indevido para a carteira"},
        {40, "40-Tipo de moeda inválido"},
        {41, "41-Abatimento não permitido"},
        {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
        {43, "43-Código de unidade variável incompatível com a data de emissão do título"},
        {44, "44-Dados para débito ao sacado inválidos"},
        {45, "45-Carteira/variação encerrada"},
        {46, "46-Convênio encerrado"},
        {47, "47-Título tem valor diverso do informado"},
        {48, "48-Motivo de baixa inválido para a carteira"},
        {49, "49-Abatimento a cancelar não consta do título"},
        {50, "50-Comando incompatível com a carteira"},
        {51, "51-Código do convenente inválido"},
        {52, "52-Abatimento igual ou maior que o valor do título"},
        {53, "53-Título já se encontra na situação pretendida"},
        {54, "54-Título fora do prazo admitido para a conta 1"},
        {55, "55-Novo vencimento fora dos limites da carteira"},
        {56, "56-Título não pertence ao convenente"},
        {57, "57-Variação incompatível com a carteira"},
        {58, "58-Impossível a transferência para a carteira indicada"},
        {59, "59-Título vencido em transferência para a carteira 51"},
        {60, "60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
        {61, "61-Título já foi fichado para protesto"},
        {62, "62-Alteração da situação de débito inválida para o código de responsabilidade"},
        {63, "63-DV do nosso número inválido"},
        {64, "64-Título não passível de débito/baixa - situação anormal"},
        {65, "65-Título com ordem de não protestar - não pode ser encaminhado a cartório"},
        {66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
        {67, "67-Título/carne rejeitado"},
        {68, "68-Código/data/percentual de multa inválido"},
        {69, "69-Valor/percentual de juros inválido"},
        {70, "70-Título já se encontra isento de juros"},
        {71, "71-Código de juros inválido"},
        {72, "72-Prefixo da agência cobradora inválido"},
        {73, "73–Numero do controle do participante inválido"},
        {74, "74–Cliente não cadastrado no CIOPE (desconto/vendor)"},
        {75, "75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
        {76, "76–Titulo excluído automaticamente por decurso de prazo CIOPE"},
        {77, "77–Titulo vencido transferido para a conta 1 – carteira vinculada"},
        {80, "80-Nosso número inválido"},
        {81, "81-Data para concessão do desconto inválida"},
        {82, "82-CEP do sacado inválido"},
        {83, "83-Carteira/variação não localizada no cedente"},
        {84, "84-Título não localizado na existencia"},
        {99, "99-Outros motivos"},
    };
    return m.value(codigo);
}

} // namespace talvex::bankslip::brasil

namespace bb = talvex::bankslip::brasil;

QString TRUVeBancoBrasil::lerNossoNumeroSegmentoT(const QString& linha) {
    const qsizetype l = boleto()->Cedente()->Convenio.size();
    if (l == 6 && bb::brasilTrecho(linha, 38, 20).trimmed().size() == 17)
        return bb::brasilTrecho(linha, 38, 17);
    if (l <= 4)
        return bb::brasilTrecho(linha, 42, 7);
    if (l <= 6)
        return bb::brasilTrecho(linha, 44, 5);
    if (l == 7)
        return bb::brasilTrecho(linha, 45, 10);
    return bb::brasilTrecho(linha, 38, 20);
}

void TRUVeBancoBrasil::lerMotivo(TRUVeTitulo* titulo, const QString& codigo) {
    titulo->MotivoRejeicaoComando << codigo;
    bool ok = false;
    const int numero = codigo.trimmed().toInt(&ok);
    // A code that is no number is kept as read; its text says it was not recognised.
    titulo->DescricaoMotivoRejeicaoComando
        << (ok ? CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, numero)
               : codigo + QStringLiteral(" - Motivo não reconhecido"));
}

void TRUVeBancoBrasil::LerRetorno240(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString& h = ARetorno.value(0);
    if (bb::brasilInteiro(bb::brasilTrecho(h, 1, 3), -1) != Numero())
        bb::brasilNaoEhDoBanco(comp, Nome());

    comp->DataArquivo = bb::brasilData(h, 144, 4);
    comp->NumeroArquivo = int(bb::brasilInteiro(bb::brasilTrecho(h, 158, 6)));
    const QString nome = bb::brasilTrecho(h, 73, 30).trimmed();
    const bool fisica = bb::brasilTrecho(h, 18, 1) == QLatin1String("1");
    const QString cnpjCpf =
        talvex::bankslip::onlyDigits(fisica ? bb::brasilTrecho(h, 22, 11) : bb::brasilTrecho(h, 19, 14));
    QString convenio = bb::brasilTrecho(h, 33, 9);
    while (convenio.size() > 1 && convenio.startsWith(QLatin1Char('0')))
        convenio.remove(0, 1);
    convenio = convenio.trimmed();

    ValidarDadosRetorno(QString(), QString(), cnpjCpf);
    if (comp->LeCedenteRetorno) {
        cedente->TipoInscricao = fisica ? TRUVePessoaCedente::pFisica : TRUVePessoaCedente::pJuridica;
        cedente->Nome = nome;
        cedente->SetCNPJCPF(cnpjCpf);
        cedente->Convenio = convenio;
        cedente->SetAgencia(bb::brasilTrecho(h, 53, 5).trimmed());
        cedente->AgenciaDigito = bb::brasilTrecho(h, 58, 1);
        cedente->SetConta(bb::brasilTrecho(h, 59, 12).trimmed());
        cedente->ContaDigito = bb::brasilTrecho(h, 71, 1);
    }

    comp->ListadeBoletos().Clear();
    fpTamanhoMaximoNossoNum = 20;
    TRUVeTitulo* titulo = nullptr;
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& linha = ARetorno.at(i);
        if (bb::brasilTrecho(linha, 8, 1) != QLatin1String("3"))
            continue;
        const QString segmento = bb::brasilTrecho(linha, 14, 1);
        if (segmento == QLatin1String("T")) {
            titulo = comp->CriarTituloNaLista();
            titulo->SeuNumero = bb::brasilTrecho(linha, 106, 25);
            titulo->NumeroDocumento = bb::brasilTrecho(linha, 59, 15);
            titulo->SetCarteira(bb::brasilTrecho(linha, 58, 1));
            titulo->SetVencimento(bb::brasilData(linha, 74, 4));
            titulo->SetValorDocumento(bb::brasilValor(linha, 82, 15));
            titulo->SetNossoNumero(lerNossoNumeroSegmentoT(linha));
            titulo->ValorDespesaCobranca = bb::brasilValor(linha, 199, 15);
            const QString ocorrencia = bb::brasilTrecho(linha, 16, 2);
            titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(int(bb::brasilInteiro(ocorrencia)));
            titulo->OcorrenciaOriginal.SetCodeFromReturn(bb::brasilCodigoOcorrencia(ocorrencia));
            for (int p = 214; p <= 222; p += 2) {
                const QString codigo = bb::brasilTrecho(linha, p, 2);
                if (codigo.trimmed().isEmpty())
                    continue;
                titulo->MotivoRejeicaoComando << codigo;
                const bool serieA = codigo.at(0) == QLatin1Char('A') && codigo.at(1).isDigit() &&
                                    codigo.at(1) != QLatin1Char('0');
                const int numero = serieA ? 100 + codigo.mid(1).toInt() : int(bb::brasilInteiro(codigo));
                titulo->DescricaoMotivoRejeicaoComando
                    << CodMotivoRejeicaoToDescricao(titulo->OcorrenciaOriginal.Tipo, numero);
            }
        } else if (segmento == QLatin1String("U") && titulo) {
            titulo->CodigoLiquidacao = bb::brasilTrecho(linha, 16, 2);
            titulo->ValorMoraJuros = bb::brasilValor(linha, 18, 15).toDouble();
            titulo->ValorDesconto = bb::brasilValor(linha, 33, 15);
            titulo->ValorAbatimento = bb::brasilValor(linha, 48, 15);
            titulo->ValorIOF = bb::brasilValor(linha, 63, 15);
            titulo->ValorPago = bb::brasilValor(linha, 78, 15);
            titulo->ValorRecebido = bb::brasilValor(linha, 93, 15);
            titulo->ValorOutrasDespesas = bb::brasilValor(linha, 108, 15);
            titulo->ValorOutrosCreditos = bb::brasilValor(linha, 123, 15);
            titulo->DataOcorrencia = bb::brasilData(linha, 138, 4);
            titulo->DataCredito = bb::brasilData(linha, 146, 4);
        }
    }
    fpTamanhoMaximoNossoNum = 10;
}

void TRUVeBancoBrasil::LerRetorno400(const QStringList& ARetorno) {
    TRUVeBoleto* comp = boleto();
    TRUVeCedente* cedente = comp->Cedente();
    const QString& h = ARetorno.value(0);
    if (comp->LeCedenteRetorno) {
        const QString seis = bb::brasilTrecho(h, 41, 6).trimmed();
        cedente->Convenio = bb::brasilInteiro(seis) != 0 ? seis : bb::brasilTrecho(h, 150, 7).trimmed();
    }
    const bool sete = cedente->Convenio.trimmed().size() >= 7;
    fpTamanhoMaximoNossoNum = sete ? 20 : 11;

    if (bb::brasilInteiro(bb::brasilTrecho(h, 77, 3), -1) != Numero())
        bb::brasilNaoEhDoBanco(comp, Nome());
    const QString nome = bb::brasilTrecho(h, 47, 30).trimmed();
    const QString agencia = bb::brasilTrecho(h, 27, 4).trimmed();
    const QString agenciaDigito = bb::brasilTrecho(h, 31, 1);
    const QString conta = bb::brasilTrecho(h, 32, 8).trimmed();
    const QString contaDigito = bb::brasilTrecho(h, 40, 1);
    const QString convenio = sete ? bb::brasilTrecho(h, 150, 7) : bb::brasilTrecho(h, 41, 6);
    comp->NumeroArquivo = int(bb::brasilInteiro(bb::brasilTrecho(h, 101, 7)));
    comp->DataArquivo = bb::brasilData(h, 95, 2);

    ValidarDadosRetorno(agencia, conta);
    if (comp->LeCedenteRetorno) {
        cedente->Nome = nome;
        cedente->SetAgencia(agencia);
        cedente->AgenciaDigito = agenciaDigito;
        cedente->SetConta(conta);
        cedente->ContaDigito = contaDigito;
        cedente->CodigoCedente = convenio;
        cedente->Convenio = convenio;
    }

    comp->ListadeBoletos().Clear();
    for (qsizetype i = 1; i + 1 < ARetorno.size(); ++i) {
        const QString& linha = ARetorno.at(i);
        const QString tipo = bb::brasilTrecho(linha, 1, 1);
        if (tipo != QLatin1String("1") && !(sete && tipo == QLatin1String("7")))
            continue;
        lerDetalhe400(linha, sete);
    }
    fpTamanhoMaximoNossoNum = 10;
}

void TRUVeBancoBrasil::lerDetalhe400(const QString& linha, bool sete) {
    TRUVeTitulo* titulo = boleto()->CriarTituloNaLista();
    titulo->SeuNumero = bb::brasilTrecho(linha, sete ? 39 : 38, 25);
    titulo->NumeroDocumento = bb::brasilTrecho(linha, 117, 10);
    const QString ocorrencia = bb::brasilTrecho(linha, 109, 2);
    const int c = int(bb::brasilInteiro(ocorrencia));
    titulo->OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(c);
    titulo->OcorrenciaOriginal.SetCodeFromReturn(bb::brasilCodigoOcorrencia(ocorrencia));
    if ((c >= 5 && c <= 8) || c == 15 || c == 46) {
        titulo->CodigoLiquidacao = sete ? ocorrencia : QString::number(c);
        titulo->CodigoLiquidacaoDescricao = TipoOcorrenciaToDescricao(titulo->OcorrenciaOriginal.Tipo);
    }
    if (sete ? ((c >= 2 && c <= 10) || c == 85 || c == 86) : ((c >= 2 && c <= 10) || c > 84))
        lerMotivo(titulo, bb::brasilTrecho(linha, sete ? 87 : 81, 2));
    titulo->DataOcorrencia = bb::brasilData(linha, 111, 2);
    titulo->SetVencimento(bb::brasilData(linha, 147, 2));
    titulo->SetValorDocumento(bb::brasilValor(linha, 153, 13));
    titulo->ValorIOF = bb::brasilValor(linha, 215, 13);
    titulo->ValorAbatimento = bb::brasilValor(linha, 228, 13);
    titulo->ValorDesconto = bb::brasilValor(linha, 241, 13);
    titulo->ValorRecebido = bb::brasilValor(linha, 254, 13);
    titulo->ValorMoraJuros = bb::brasilValor(linha, 267, 13).toDouble();
    titulo->ValorOutrosCreditos = bb::brasilValor(linha, 280, 13);
    titulo->SetCarteira(bb::brasilTrecho(linha, 107, 2));
    if (sete) {
        if (bb::brasilTrecho(linha, 1, 1) == QLatin1String("7")) {
            switch (bb::brasilTrecho(linha, 81, 1).at(0).unicode()) {
            case '2':
                titulo->CaracTitulo = TRUVeCaracTitulo::tcVinculada;
                break;
            case '4':
                titulo->CaracTitulo = TRUVeCaracTitulo::tcDescontada;
                break;
            case '7':
                titulo->CaracTitulo = TRUVeCaracTitulo::tcDiretaEspecial;
                break;
            case '8':
                titulo->CaracTitulo = TRUVeCaracTitulo::tcVendor;
                break;
            default:
                titulo->CaracTitulo = TRUVeCaracTitulo::tcSimples;
            }
        }
        titulo->SetNossoNumero(bb::brasilTrecho(linha, 71, 10));
    } else {
        titulo->SetNossoNumero(CalcularTamMaximoNossoNumero(titulo->Carteira(), QString()) == 11
                                   ? bb::brasilTrecho(linha, 63, 11)
                                   : bb::brasilTrecho(linha, 69, 5));
    }
    titulo->ValorDespesaCobranca = bb::brasilValor(linha, 182, 7);
    titulo->ValorOutrasDespesas = bb::brasilValor(linha, 189, 13);
    if (bb::brasilInteiro(bb::brasilTrecho(linha, 176, 6)) != 0)
        titulo->DataCredito = bb::brasilData(linha, 176, 2);
}
