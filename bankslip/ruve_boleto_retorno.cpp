#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "platform/base/text_codec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cstring>

namespace {

// The bank class's values a reader may change for its own file; put back afterwards, also on failure.
struct RetornoBancoState {
    int tamanhoMaximoNossoNum;
    int numero;
    QString nome;
    int layoutArquivo;
    int layoutLote;
};

// The file's lines without their CR LF or LF, and the first line that still holds a CR (-1: none). A
// byte-order mark or valid UTF-8 decides the encoding, anything else is Windows-1252; plain ASCII, as banks
// write, is cut into lines straight from the bytes.
QStringList retornoLinhas(const QByteArray& bytes, qsizetype& linhaComCR) {
    QStringList linhas;
    linhaComCR = -1;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    unsigned char high = 0;
    for (qsizetype i = 0; i < size; ++i)
        high |= static_cast<unsigned char>(data[i]);
    if (high < 0x80) {
        linhas.reserve(size / 240 + 2);
        qsizetype start = 0;
        while (true) {
            const void* lf = std::memchr(data + start, '\n', std::size_t(size - start));
            const qsizetype end = lf ? static_cast<const char*>(lf) - data : size;
            qsizetype n = end - start;
            if (n > 0 && data[start + n - 1] == '\r')
                --n;
            if (linhaComCR < 0 && n > 0 && std::memchr(data + start, '\r', std::size_t(n)))
                linhaComCR = linhas.size();
            linhas.append(QString::fromLatin1(data + start, n));
            if (!lf)
                break;
            start = end + 1;
        }
        return linhas;
    }
    linhas = DecodeText(bytes).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString& linha = linhas[i];
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linhaComCR < 0 && linha.contains(QLatin1Char('\r')))
            linhaComCR = i;
    }
    return linhas;
}

} // namespace

void TRUVeBoleto::LerRetorno(QIODevice* AStream) {
    m_listadeBoletos->Clear();

    QByteArray bytes;
    QString nome;
    if (AStream) {
        nome = QStringLiteral("Stream de Retorno");
        AStream->seek(0);
        // A file already in memory is read where it is, without a copy.
        auto* memoria = qobject_cast<QBuffer*>(AStream);
        if (memoria && memoria->isReadable()) {
            bytes = memoria->data();
            memoria->seek(memoria->size());
        } else {
            bytes = AStream->readAll();
        }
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

    const QString arquivo = QFileInfo(nome).fileName();
    const auto recusar = [&](qsizetype linha, const QString& motivo) {
        throw ERUVeBoleto(
            QStringLiteral("Arquivo de retorno %1, linha %2: %3.\r\nNada do arquivo foi lido nem "
                           "lançado; peça ao banco um novo arquivo de retorno.")
                .arg(arquivo)
                .arg(linha + 1)
                .arg(motivo));
    };
    // Lines end in CR LF or LF; what follows the last line break may only be empty (or the old end-of-file
    // mark).
    qsizetype linhaComCR = -1;
    QStringList linhas = retornoLinhas(bytes, linhaComCR);
    while (!linhas.isEmpty() && (linhas.last().isEmpty() || linhas.last() == QLatin1String("\x1a")))
        linhas.removeLast();
    if (linhas.isEmpty())
        throw ERUVeBoleto(
            QStringLiteral("O Arquivo de Retorno (%1)\r\nestá vazio.\r\n Não há dados para processar")
                .arg(nome));
    if (linhaComCR >= 0 && linhaComCR < linhas.size())
        recusar(linhaComCR,
                QStringLiteral("a linha termina só com CR; o arquivo deve ter linhas terminadas por CR LF "
                               "ou LF"));

    const qsizetype tamanho = linhas.first().size();
    if (tamanho != 240 && tamanho != 400)
        throw ERUVeBoleto(
            nome +
            QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança CNAB240 ou CNAB400. Tamanho da "
                           "linha inesperado."));
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas.at(i).size() != tamanho)
            recusar(i, QStringLiteral("a linha tem %1 posições; o layout CNAB %2 pede %2")
                           .arg(linhas.at(i).size())
                           .arg(tamanho));

    const QString& primeira = linhas.first();
    const TRUVeLayoutRemessa layoutAntes = LayoutRemessa;
    QString codigoBanco;
    if (tamanho == 240) {
        const talvex::bankslip::CnabRecordReader header(talvex::bankslip::cnab240::headerArquivo(), primeira,
                                                        1);
        if (header.text("remessaRetorno") != QLatin1String("2"))
            throw ERUVeBoleto(
                nome +
                QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança com layout CNAB240 válido."));
        codigoBanco = header.text("banco");
        LayoutRemessa = TRUVeLayoutRemessa::c240;
    } else {
        if (!primeira.startsWith(QLatin1String("02RETORNO")))
            throw ERUVeBoleto(
                nome +
                QStringLiteral("\r\nNão é um arquivo de Retorno de cobrança com layout CNAB400 válido."));
        codigoBanco =
            talvex::bankslip::CnabRecordReader(talvex::bankslip::cnab400::headerRetorno(), primeira, 1)
                .text("banco");
        LayoutRemessa = TRUVeLayoutRemessa::c400;
    }
    const auto tresDigitos = [](int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
    if (codigoBanco != tresDigitos(m_banco->Numero()) &&
        codigoBanco != tresDigitos(m_banco->NumeroCorrespondente()) &&
        !m_banco->BancoClass()->acceptsReturnBankCode(codigoBanco)) {
        // Only a component without a bank takes the bank from the file; an account's bank reads its own.
        if (!LeCedenteRetorno || m_banco->TipoCobranca() != TRUVeTipoCobranca::cobNenhum)
            throw ERUVeBoleto(
                QStringLiteral("Arquivo de retorno do banco %1 não pertence à conta do banco %2")
                    .arg(codigoBanco, tresDigitos(m_banco->Numero())));
        QString carteira = QStringLiteral("0");
        if (codigoBanco == QLatin1String("637") && linhas.size() > 1)
            // Bank 637 tells its wallets apart in the detail's positions 83 to 85.
            carteira = talvex::bankslip::CnabRecordReader(talvex::bankslip::cnab400::detalheRetorno(),
                                                          linhas.at(1), 2)
                           .text("reservado2")
                           .sliced(83 - 63, 3);
        bool ok = false;
        const int numero = codigoBanco.toInt(&ok);
        m_banco->SetTipoCobranca(GetTipoCobranca(ok ? numero : 0, carteira));
    }

    // A file whose last line is no trailer was cut short: its last detail would be lost without a word.
    const QString& ultima = linhas.last();
    const bool trailer = tamanho == 240
                             ? talvex::bankslip::cnab240::tipoRegistroDe(ultima) == QLatin1Char('9')
                             : ultima.startsWith(QLatin1Char('9'));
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
    } catch (const talvex::bankslip::ECnabCampoInvalido& e) {
        restaurar();
        m_listadeBoletos->Clear();
        throw ERUVeBoleto(e.MensagemDoArquivo(arquivo));
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
}
