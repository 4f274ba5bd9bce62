#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>

namespace {

QString retornoRightTrimmed(const QString& line) {
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace())
        --end;
    return line.left(end);
}

// The bank class's values a reader may change for its own file; put back afterwards, also on failure.
struct RetornoBancoState {
    int tamanhoMaximoNossoNum;
    int numero;
    QString nome;
    int layoutArquivo;
    int layoutLote;
};

} // namespace

void TRUVeBoleto::LerRetorno(QIODevice* AStream) {
    m_listadeBoletos->Clear();

    QByteArray bytes;
    QString nome;
    if (AStream) {
        nome = QStringLiteral("Stream de Retorno");
        AStream->seek(0);
        bytes = AStream->readAll();
    } else {
        if (NomeArqRetorno.isEmpty())
            throw ERUVeBoleto(QStringLiteral("NomeArqRetorno deve ser informado."));
        // Only the base name counts, and only inside DirArqRetorno.
        nome = QDir(DirArqRetorno).filePath(QFileInfo(NomeArqRetorno).fileName());
        QFile file(nome);
        if (!QFileInfo(nome).isFile() || !file.open(QIODevice::ReadOnly))
            throw ERUVeBoleto(QStringLiteral("Arquivo não encontrado:\r\n") + nome);
        bytes = file.readAll();
    }

    // A byte-order mark or valid UTF-8 decides the encoding; anything else is Windows-1252.
    const QString text = DecodeText(bytes);
    QStringList linhas;
    for (const QString& linha : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        if (!linha.trimmed().isEmpty())
            linhas << linha;
    if (linhas.isEmpty())
        throw ERUVeBoleto(
            QStringLiteral("O Arquivo de Retorno (%1)\r\nestá vazio.\r\n Não há dados para processar")
                .arg(nome));

    const qsizetype tamanhoPrimeira = retornoRightTrimmed(linhas.first()).size();
    const int tamanho = tamanhoPrimeira <= 240 ? 240 : tamanhoPrimeira <= 400 ? 400 : 0;
    if (tamanho == 0)
        throw ERUVeBoleto(
            nome +
            QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. Tamanho da "
                           "linha inesperado."));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString& linha = linhas[i];
        if (linha.size() > tamanho) {
            if (!linha.mid(tamanho).trimmed().isEmpty())
                throw ERUVeBoleto(QStringLiteral("%1\r\nLinha %2 tem texto além da posição %3.")
                                      .arg(nome)
                                      .arg(i + 1)
                                      .arg(tamanho));
            linha.truncate(tamanho);
        } else if (linha.size() < tamanho) {
            linha += QString(tamanho - linha.size(), QLatin1Char(' '));
        }
    }

    const QString& primeira = linhas.first();
    const TRUVeLayoutRemessa layoutAntes = LayoutRemessa;
    QString codigoBanco;
    if (tamanho == 240) {
        if (primeira.mid(142, 1) != QLatin1String("2"))
            throw ERUVeBoleto(
                nome +
                QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240 válido."));
        codigoBanco = primeira.left(3);
        LayoutRemessa = TRUVeLayoutRemessa::c240;
    } else {
        if (!primeira.startsWith(QLatin1String("02RETORNO")))
            throw ERUVeBoleto(
                nome +
                QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400 válido."));
        codigoBanco = primeira.mid(76, 3);
        LayoutRemessa = TRUVeLayoutRemessa::c400;
    }
    const auto tresDigitos = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    if (codigoBanco != tresDigitos(m_banco->Numero()) &&
        codigoBanco != tresDigitos(m_banco->NumeroCorrespondente()) &&
        !m_banco->BancoClass()->acceptsReturnBankCode(codigoBanco)) {
        if (!LeCedenteRetorno)
            throw ERUVeBoleto(QStringLiteral("Arquivo de retorno de banco diferente do Cedente"));
        QString carteira = QStringLiteral("0");
        if (codigoBanco == QLatin1String("637") && linhas.size() > 1)
            carteira = linhas.at(1).mid(82, 3);
        bool ok = false;
        const int numero = codigoBanco.toInt(&ok);
        m_banco->SetTipoCobranca(GetTipoCobranca(ok ? numero : 0, carteira));
    }

    // A file whose last line is no trailer was cut short: its last detail would be lost without a word.
    const QString& ultima = linhas.last();
    const bool trailer =
        tamanho == 240 ? ultima.mid(7, 1) == QLatin1String("9") : ultima.startsWith(QLatin1Char('9'));
    if (linhas.size() < 2 || !trailer)
        throw ERUVeBoleto(
            nome + QStringLiteral("\r\nArquivo de retorno incompleto: a última linha não é o trailer."));

    TRUVeBancoClass* banco = m_banco->BancoClass();
    banco->fpLayoutDeRetorno = true;
    banco->fpLayoutAntesDoRetorno = layoutAntes;
    banco->fpLayoutDoRetorno = LayoutRemessa;
    const RetornoBancoState antes{banco->fpTamanhoMaximoNossoNum, banco->fpNumero, banco->fpNome,
                                  banco->fpLayoutVersaoArquivo, banco->fpLayoutVersaoLote};
    const auto restaurar = [&] {
        banco->fpTamanhoMaximoNossoNum = antes.tamanhoMaximoNossoNum;
        banco->fpNumero = antes.numero;
        banco->fpNome = antes.nome;
        banco->fpLayoutVersaoArquivo = antes.layoutArquivo;
        banco->fpLayoutVersaoLote = antes.layoutLote;
    };
    try {
        if (LayoutRemessa == TRUVeLayoutRemessa::c240)
            banco->LerRetorno240(linhas);
        else
            banco->LerRetorno400(linhas);
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}
