#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_remittance.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Windows-1252 code to the letter a file without accents carries; 0 keeps the code.
char remessaSemAcento(unsigned char code) {
    if (code >= 192 && code <= 198)
        return 'A';
    if (code >= 200 && code <= 203)
        return 'E';
    if (code >= 204 && code <= 207)
        return 'I';
    if (code >= 210 && code <= 214)
        return 'O';
    if (code >= 217 && code <= 220)
        return 'U';
    if (code >= 224 && code <= 230)
        return 'a';
    if (code >= 232 && code <= 235)
        return 'e';
    if (code >= 236 && code <= 239)
        return 'i';
    if (code == 240 || (code >= 242 && code <= 246))
        return 'o';
    if (code >= 249 && code <= 252)
        return 'u';
    switch (code) {
    case 199:
        return 'C';
    case 208:
        return 'D';
    case 209:
        return 'N';
    case 215:
        return 'x';
    case 216:
    case 248:
        return '0';
    case 221:
        return 'Y';
    case 222:
    case 254:
        return 'b';
    case 223:
        return 'B';
    case 231:
        return 'c';
    case 241:
        return 'n';
    case 247:
        return '/';
    case 253:
    case 255:
        return 'y';
    default:
        return 0;
    }
}

// Without accents: the letter a file without accents carries, and a blank for what no bank reads.
void remessaSemAcentosEm(char* bytes, qsizetype n) {
    for (char* c = bytes; c != bytes + n; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        if (const char plain = remessaSemAcento(code))
            *c = plain;
        else if (!((code >= 32 && code <= 126) || code == 8 || code == 10 || code == 13))
            *c = ' ';
    }
}

void remessaSemAcentos(QByteArray& bytes) {
    remessaSemAcentosEm(bytes.data(), bytes.size());
}

// A buffer open for writing at its end takes the records into its own bytes (the program writes every
// remittance to one before the file): no copy of the file, and a buffer kept from the last file needs no
// fresh memory. Other devices get the file's pieces afterwards.
QBuffer* remessaBufferDireto(QIODevice& Stream) {
    auto* buffer = qobject_cast<QBuffer*>(&Stream);
    if (!buffer || !buffer->isWritable() || (buffer->openMode() & QIODevice::Text) ||
        buffer->pos() != buffer->buffer().size())
        return nullptr;
    return buffer;
}

// The file's bytes to the device, piece by piece; without accents when the settings ask for it.
void gravarRemessa(talvex::bankslip::RemittanceFile& remessa, bool semAcentos, QIODevice& Stream) {
    if (remessa.writesIntoTarget()) {
        remessa.finish();
        if (semAcentos) {
            remessaSemAcentosEm(remessa.targetBytes(), remessa.bytes());
        }
        Stream.seek(Stream.pos() + remessa.bytes());
        return;
    }
    for (QByteArray piece : remessa.pieces()) {
        if (semAcentos)
            remessaSemAcentos(piece);
        if (Stream.write(piece) != piece.size())
            throw ERUVeBoleto(QStringLiteral("Falha ao gravar a remessa: %1").arg(Stream.errorString()));
    }
}

// Every record of the layout must have its length: a short or long line would shift the bank's reading.
void checkRemessaLines(const talvex::bankslip::RemittanceFile& remessa, int length,
                       const TRUVeBancoClass* banco) {
    for (int i = 0; i < remessa.size(); ++i)
        if (!banco->acceptsRemittanceRecordLength(length, remessa.length(i)))
            throw ERUVeBoleto(QStringLiteral("Registro %1 da remessa tem %2 posições; o layout pede %3")
                                  .arg(i + 1)
                                  .arg(remessa.length(i))
                                  .arg(length));
}

} // namespace

QDate TRUVeBoleto::CalcularVencimentoBoletoFatorParaData(unsigned int AFatorVencimento,
                                                         bool AReset22Fev2025) {
    if (AFatorVencimento == 0)
        return QDate();
    if (AReset22Fev2025)
        return QDate(2025, 2, 22).addDays(qint64(AFatorVencimento) - 1000);
    return QDate(1997, 10, 7).addDays(AFatorVencimento);
}

QString TRUVeBoleto::GerarRemessaStream(int NumeroRemessa, QIODevice& Stream) {
    if (m_listadeBoletos->IsEmpty())
        throw ERUVeBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();
    if (m_banco->Numero() == 77) {
        NumeroArquivo = NumeroRemessa;
        NomeArqRemessa.clear();
    }
    const QString nome = NomeArqRemessa.isEmpty()
                             ? m_banco->BancoClass()->CalcularNomeArquivoRemessa()
                             : QDir(DirArqRemessa).filePath(QFileInfo(NomeArqRemessa).fileName());

    TRUVeBancoClass* banco = m_banco->BancoClass();
    banco->ResetContadoresLote();
    talvex::bankslip::RemittanceFile remessa;
    int tamanho = 400;
    // Room for the usual file: a title's record (two segments in CNAB 240) and the headers and trailers.
    QBuffer* direto = remessaBufferDireto(Stream);
    if (direto) {
        const qsizetype titulos = m_listadeBoletos->Count();
        remessa.writeInto(direto->buffer(), LayoutRemessa == TRUVeLayoutRemessa::c240
                                                ? (2 * titulos + 4) * 242
                                                : (titulos + 2) * 402);
    }
    // The titles a few places ahead asked for while one is written, in the steps they take.
    const auto antecipar = [this](int i) {
        const int n = m_listadeBoletos->Count();
        for (int etapa = 0; etapa < 3; ++etapa)
            if (i + 2 * (3 - etapa) < n)
                (*m_listadeBoletos)[i + 2 * (3 - etapa)]->AnteciparLeitura(etapa);
    };
    // A title that wrote no record would leave the file without it while the remittance reads as sent.
    const auto semRegistro = [&](int i, int inicio, int layout) {
        if (remessa.size() > inicio)
            return;
        TRUVeTitulo* t = (*m_listadeBoletos)[i];
        const QString titulo =
            t->NumeroDocumento.trimmed().isEmpty()
                ? QStringLiteral("de nosso número %1").arg(t->NossoNumero())
                : QStringLiteral("%1 (nosso número %2)").arg(t->NumeroDocumento.trimmed(), t->NossoNumero());
        throw ERUVeBoleto(QStringLiteral("%1 não escreveu o título %2 na remessa CNAB %3: a remessa não foi "
                                         "gerada.")
                              .arg(m_banco->Nome(), titulo)
                              .arg(layout));
    };
    try {
        if (LayoutRemessa == TRUVeLayoutRemessa::c240) {
            tamanho = 240;
            banco->GerarRegistroHeader240(NumeroRemessa, remessa);
            // Where each title's records start: the trailer counts the titles' records from them.
            std::vector<int> inicios;
            inicios.reserve(std::size_t(m_listadeBoletos->Count()));
            // A lot numbers its records in five digits: a file with more titles than that holds is refused
            // before it is written, saying how many fit.
            qsizetype registros = 0, porTitulo = 2;
            for (int i = 0; i < m_listadeBoletos->Count(); ++i) {
                const int inicio = remessa.size();
                inicios.push_back(inicio);
                antecipar(i);
                try {
                    banco->GerarRegistroTransacao240((*m_listadeBoletos)[i], remessa);
                } catch (const ERUVeException&) {
                    if (registros + porTitulo <= 99999)
                        throw;
                    throw ERUVeBoleto(
                        QStringLiteral(
                            "A remessa CNAB 240 tem %1 títulos, mas um lote numera no máximo 99.999 "
                            "registros: cabem %2 títulos de %3 segmentos nesta remessa. Gere os "
                            "demais em outra remessa.")
                            .arg(m_listadeBoletos->Count())
                            .arg(i)
                            .arg(porTitulo));
                }
                semRegistro(i, inicio, 240);
                porTitulo = qMax<int>(1, remessa.size() - inicio);
                registros += porTitulo;
            }
            banco->GerarRegistroTrailler240(remessa, inicios);
        } else {
            banco->GerarRegistroHeader400(NumeroRemessa, remessa);
            for (int i = 0; i < m_listadeBoletos->Count(); ++i) {
                antecipar(i);
                const int inicio = remessa.size();
                banco->GerarRegistroTransacao400((*m_listadeBoletos)[i], remessa);
                semRegistro(i, inicio, 400);
            }
            banco->GerarRegistroTrailler400(remessa);
        }
    } catch (...) {
        banco->ResetContadoresLote();
        remessa.discard();
        throw;
    }
    banco->ResetContadoresLote();
    try {
        checkRemessaLines(remessa, tamanho, banco);
    } catch (...) {
        remessa.discard();
        throw;
    }

    gravarRemessa(remessa, RemoveAcentosArqRemessa, Stream);
    return nome;
}

QString TRUVeBoleto::GerarRemessa(int NumeroRemessa) {
    if (m_listadeBoletos->IsEmpty())
        throw ERUVeBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();
    if (!QDir().mkpath(DirArqRemessa) || !QFileInfo(DirArqRemessa).isDir())
        throw ERUVeBoleto(QStringLiteral("Diretório inválido:\r\n%1").arg(DirArqRemessa));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QString nome = GerarRemessaStream(NumeroRemessa, buffer);
    if (nome.isEmpty())
        return nome;
    // Written beside the target and renamed at the end: a failure leaves no half file.
    QSaveFile file(nome);
    if (!file.open(QIODevice::WriteOnly) || file.write(buffer.data()) != buffer.data().size() ||
        !file.commit())
        throw ERUVeBoleto(
            QStringLiteral("Falha ao gravar o arquivo de remessa %1: %2").arg(nome, file.errorString()));
    return nome;
}
