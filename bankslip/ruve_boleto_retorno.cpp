#include "bankslip/bankslip_exceptions.h"
#include "bankslip/cnab_layouts.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/selecao_bancos.h"
#include "platform/base/text_codec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtAlgorithms>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The bank class's values a reader may change for its own file; put back afterwards, also on failure.
struct RetornoBancoState {
    int tamanhoMaximoNossoNum;
    int numero;
    QString nome;
    int layoutArquivo;
    int layoutLote;
};

// The file's lines without their CR LF or LF (and any other CR before it), and the first line that still
// holds a CR (-1: none). A byte-order mark or valid UTF-8 decides the encoding, anything else is
// Windows-1252. Plain ASCII, as banks write, is widened once into `texto` (whose memory is taken again when
// large enough) and its lines are views into it, without a text of their own each. `linhas` keeps its memory
// from the last file.
void retornoLinhas(const QByteArray& bytes, qsizetype& linhaComCR, QString& texto, QStringList& linhas) {
    linhas.clear();
    linhaComCR = -1;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    if (texto.capacity() > 2 * size + (1 << 20))
        texto = QString(); // the memory of a much larger file is given back
    texto.resize(size);
    char16_t* wide = reinterpret_cast<char16_t*>(texto.data());
    if (linhas.capacity() > 2 * (size / 240 + 2) + 4096)
        linhas = QStringList(); // the memory of a much larger file is given back
    linhas.reserve(size / 240 + 2);
    // One pass widens the bytes, finds whether any is outside ASCII, counts the CRs and cuts the lines.
    qsizetype start = 0, finais = 0, crs = 0;
    const auto cortar = [&](qsizetype end) {
        qsizetype n = end - start;
        // CR CR LF, as a text-mode transfer of a CR LF file leaves it, ends a line as CR LF does.
        while (n > 0 && data[start + n - 1] == '\r') {
            --n;
            ++finais;
        }
        linhas.append(QString::fromRawData(texto.constData() + start, n));
        start = end + 1;
    };
    unsigned high = 0;
    qsizetype p = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    __m128i altos = zero;
    while (p + 16 <= size) {
        // The CRs counted in one byte per column, summed every 255 blocks of 16 bytes.
        __m128i contas = zero;
        for (int bloco = 0; bloco < 255 && p + 16 <= size; ++bloco, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + p));
            altos = _mm_or_si128(altos, v);
            contas = _mm_sub_epi8(contas, _mm_cmpeq_epi8(v, cr));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + p), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(wide + p + 8), _mm_unpackhi_epi8(v, zero));
            for (unsigned fins = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))); fins; fins &= fins - 1)
                cortar(p + qCountTrailingZeroBits(fins));
        }
        const __m128i soma = _mm_sad_epu8(contas, zero);
        crs += _mm_cvtsi128_si32(soma) + _mm_cvtsi128_si32(_mm_srli_si128(soma, 8));
    }
    high = unsigned(_mm_movemask_epi8(altos));
#endif
    for (; p < size; ++p) {
        const auto c = static_cast<unsigned char>(data[p]);
        high |= c & 0x80;
        crs += c == '\r';
        wide[p] = c;
        if (c == '\n')
            cortar(p);
    }
    // What follows the last line break, empty when the file ends with one.
    cortar(size);
    if (!high) {
        // A CR that ends no line is inside one: the first such line is found.
        for (qsizetype k = 0; crs > finais && k < linhas.size(); ++k)
            if (linhas.at(k).contains(QLatin1Char('\r'))) {
                linhaComCR = k;
                break;
            }
        return;
    }
    linhas = DecodeText(bytes).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString& linha = linhas[i];
        while (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linhaComCR < 0 && linha.contains(QLatin1Char('\r')))
            linhaComCR = i;
    }
}

// Positions 138 to 145 of a CNAB 240 detail hold a day as ddmmyyyy: the occurrence date every segment U
// carries, where the bank's other segments hold no date.
bool dataDeSegmentoU(const QString& linha) {
    if (linha.size() < 145)
        return false;
    const QStringView data = QStringView(linha).sliced(137, 8);
    if (!std::all_of(data.begin(), data.end(),
                     [](QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }))
        return false;
    return QDate(data.sliced(4, 4).toInt(), data.sliced(2, 2).toInt(), data.sliced(0, 2).toInt()).isValid();
}

} // namespace

void TRUVeBoleto::LerRetorno(QIODevice* AStream) {
    // The list is empty from here on; its titles are dropped as the file's are made, or at the end.
    const TRUVeTitulosAReciclar antigos(std::move(*m_listadeBoletos));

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
    // Lines end in CR LF or LF; what follows the last line break may only be empty. The old end-of-file
    // mark may end the file, on a line of its own or right after the last record when no line break
    // closes it.
    qsizetype linhaComCR = -1;
    QStringList& linhas = m_linhasRetorno;
    retornoLinhas(bytes, linhaComCR, m_textoRetorno, linhas);
    while (!linhas.isEmpty()) {
        QString& ultima = linhas.last();
        if (ultima.endsWith(QLatin1Char('\x1a')))
            ultima.chop(1);
        else if (!ultima.isEmpty())
            break;
        if (ultima.isEmpty())
            linhas.removeLast();
    }
    if (linhas.isEmpty())
        throw ERUVeBoleto(
            QStringLiteral("O Arquivo de Retorno (%1)\r\nestá vazio.\r\n Não há dados para processar")
                .arg(nome));
    if (linhaComCR >= 0 && linhaComCR < linhas.size())
        recusar(linhaComCR,
                QStringLiteral("a linha termina só com CR; o arquivo deve ter linhas terminadas por CR LF "
                               "ou LF"));

    // The family by the first line: a CNAB 400 header is 400 positions and starts "02RETORNO"; anything
    // else is read as CNAB 240, whose lines may have lost the blanks they end with.
    const QString& cabecalho = linhas.first();
    const bool c400 = cabecalho.size() == 400 || cabecalho.startsWith(QLatin1String("02RETORNO"));
    const qsizetype tamanho = c400 ? 400 : 240;
    if (!c400 && cabecalho.size() != 240 &&
        (cabecalho.size() < 14 || talvex::bankslip::cnab240::tipoRegistroDe(cabecalho) != QLatin1Char('0')))
        recusar(0, QStringLiteral("a linha tem %1 posições e não é o header de um arquivo CNAB 240 (tipo de "
                                  "registro \"0\" na posição 8) nem CNAB 400 (\"02RETORNO\" nas posições 1 a "
                                  "9); não é um arquivo de retorno de cobrança")
                       .arg(cabecalho.size()));
    TRUVeBancoClass* banco = m_banco->BancoClass();
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString& linha = linhas[i];
        if (linha.size() == tamanho)
            continue;
        if (!c400) {
            // Past position 240 only blanks may follow; short of it only the blanks the record ends with
            // may be missing. Either way the line is read as the bank wrote it.
            if (linha.size() > 240 && QStringView(linha).sliced(240).trimmed().isEmpty()) {
                linha.truncate(240);
                continue;
            }
            const talvex::bankslip::CnabRecordLayout* layout =
                linha.size() >= 14 ? banco->LayoutRetorno240(talvex::bankslip::cnab240::tipoRegistroDe(linha),
                                                             talvex::bankslip::cnab240::segmentoDe(linha))
                                   : nullptr;
            int brancos = 241;
            if (layout)
                for (auto f = layout->fields.crbegin();
                     f != layout->fields.crend() && f->kind == talvex::bankslip::CnabKind::Blanks; ++f)
                    brancos = f->position;
            if (linha.size() < 240 && linha.size() >= brancos - 1) {
                linha = linha.leftJustified(240, QLatin1Char(' '));
                continue;
            }
            if (linha.size() < 240 && brancos <= 240)
                recusar(i, QStringLiteral("a linha tem %1 posições; o layout CNAB 240 pede 240 (só os "
                                          "brancos das posições %2 a 240 podem faltar)")
                               .arg(linha.size())
                               .arg(brancos));
        }
        recusar(i, QStringLiteral("a linha tem %1 posições; o layout CNAB %2 pede %2")
                       .arg(linha.size())
                       .arg(tamanho));
    }

    // What a refused file must leave as it was: the titles are cleared, the rest is put back.
    const std::unique_ptr<TRUVeCedente> cedenteAntes = m_cedente->Copia();
    const TRUVeLayoutRemessa layoutAntes = LayoutRemessa;
    const TRUVeTipoCobranca cobrancaAntes = m_banco->TipoCobranca();
    const int numeroArquivoAntes = NumeroArquivo;
    const QDate dataArquivoAntes = DataArquivo;
    const QDate dataCreditoAntes = DataCreditoLanc;
    const auto desfazer = [&] {
        m_lendoRetorno = false;
        m_listadeBoletos->Clear();
        if (m_banco->TipoCobranca() != cobrancaAntes)
            m_banco->SetTipoCobranca(cobrancaAntes);
        m_cedente->Restaurar(*cedenteAntes);
        LayoutRemessa = layoutAntes;
        NumeroArquivo = numeroArquivoAntes;
        DataArquivo = dataArquivoAntes;
        DataCreditoLanc = dataCreditoAntes;
    };
    talvex::bankslip::cnabDefinirLinhaEmLeitura(0);
    try {
        LerRetornoLinhas(linhas, tamanho == 240, nome, recusar);
    } catch (const talvex::bankslip::ECnabCampoInvalido& e) {
        desfazer();
        // A value a bank's reader took from a line and the frame refused afterwards is found in its line;
        // one checked after a later line was read (the assignor of the header area) in the first lines.
        namespace bs = talvex::bankslip;
        QString campo = e.Campo();
        int linha = e.Linha();
        const QString valor = e.Valor().trimmed();
        const auto contem = [&](int n) {
            return n > 0 && n <= linhas.size() && !valor.isEmpty() && linhas.at(n - 1).contains(valor);
        };
        if (!campo.contains(u"posiç") && !valor.isEmpty()) {
            for (int n = 1; linha <= 4 && !contem(linha) && n <= qMin<qsizetype>(linhas.size(), 4); ++n)
                if (contem(n))
                    linha = n;
            if (contem(linha)) {
                const qsizetype p = linhas.at(linha - 1).indexOf(valor);
                campo += QStringLiteral(" (posições %1 a %2)").arg(p + 1).arg(p + valor.size());
            }
        }
        const bs::ECnabCampoInvalido refusal =
            e.EhDeOutraConta() ? bs::ECnabCampoInvalido::OutraConta(linha, campo, e.Valor(), e.Motivo())
                               : bs::ECnabCampoInvalido(linha, campo, e.Valor(), e.Motivo());
        throw ERUVeBoleto(refusal.MensagemDoArquivo(arquivo));
    } catch (...) {
        desfazer();
        throw;
    }
}

void TRUVeBoleto::conferirSegmentosRetorno240(const QStringList& linhas,
                                              const std::function<void(qsizetype, const QString&)>& recusar) {
    namespace cnab240 = talvex::bankslip::cnab240;
    const TRUVeBancoClass* banco = m_banco->BancoClass();
    const QString& segmentos = banco->SegmentosRetorno240();
    const QString numero = QStringLiteral("%1").arg(m_banco->Numero(), 3, 10, QLatin1Char('0'));
    const auto recusarSegmento = [&](qsizetype i, QChar segmento, const QString& motivo) {
        recusar(i, QStringLiteral("campo segmento (posição 14): valor \"%1\" %2").arg(segmento).arg(motivo));
    };
    // The segment T of the title being read (its index; -1 before the batch's first) and whether its U was
    // read.
    qsizetype linhaT = -1;
    bool comU = false;
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        if (cnab240::tipoRegistroDe(linha) != QLatin1Char('3')) {
            linhaT = -1;
            comU = false;
            continue;
        }
        const QChar segmento = cnab240::segmentoDe(linha);
        if (!segmentos.contains(segmento))
            recusarSegmento(
                i, segmento,
                QStringLiteral("não é um segmento que o banco %1 escreve no retorno CNAB 240 (%2)")
                    .arg(numero, QStringList(segmentos.split(QString(), Qt::SkipEmptyParts))
                                     .join(QStringLiteral(", "))));
        if (segmento == QLatin1Char('T')) {
            linhaT = i;
            comU = false;
        } else if (segmento == QLatin1Char('U')) {
            // A U before the batch's first T belongs to no title and is not read; a second one there is a
            // garbled T.
            if (comU)
                recusarSegmento(i, segmento,
                                QStringLiteral("é um segundo segmento U seguido (%1); o segmento T do título "
                                               "seguinte está ilegível")
                                    .arg(linhaT >= 0
                                             ? QStringLiteral("o título do segmento T da linha %1 já tem "
                                                              "o seu")
                                                   .arg(linhaT + 1)
                                             : QStringLiteral("antes de qualquer segmento T do lote")));
            comU = true;
            // What no reader takes is still the bank's record: a letter in its numbers is a garbled file.
            const talvex::bankslip::CnabRecordLayout* layoutU =
                banco->LayoutRetorno240(QLatin1Char('3'), segmento);
            if (linhaT < 0 && layoutU)
                talvex::bankslip::CnabRecordReader(*layoutU, linha, int(i + 1));
        } else if (linhaT < 0) {
            recusarSegmento(i, segmento,
                            QStringLiteral("vem antes de qualquer segmento T do lote; o segmento T do título "
                                           "está ilegível"));
        } else if (!comU && !banco->OutrosSegmentosSemU240()) {
            recusarSegmento(i, segmento,
                            QStringLiteral("vem antes do segmento U do título do segmento T da linha %1; o "
                                           "segmento U do título está ilegível")
                                .arg(linhaT + 1));
        } else if (!comU && dataDeSegmentoU(linha)) {
            // Where a further segment may follow the T, one holding a U's occurrence date is its U.
            recusarSegmento(i, segmento,
                            QStringLiteral("tem nas posições 138 a 145 a data da ocorrência de um segmento U "
                                           "(%1), e o título do segmento T da linha %2 não tem o seu; o "
                                           "segmento U do título está ilegível")
                                .arg(linha.mid(137, 8))
                                .arg(linhaT + 1));
        } else if (const talvex::bankslip::CnabRecordLayout* layout =
                       banco->LayoutRetorno240(QLatin1Char('3'), segmento)) {
            talvex::bankslip::CnabRecordReader(*layout, linha, int(i + 1));
        }
    }
}

void TRUVeBoleto::LerRetornoLinhas(const QStringList& linhas, bool c240, const QString& nome,
                                   const std::function<void(qsizetype, const QString&)>& recusar) {
    const QString& primeira = linhas.first();
    const qsizetype tamanho = c240 ? 240 : 400;
    const TRUVeLayoutRemessa layoutAntes = LayoutRemessa;
    QString codigoBanco;
    if (c240) {
        const talvex::bankslip::CnabRecordReader header(talvex::bankslip::cnab240::headerArquivo(), primeira,
                                                        1);
        if (header.text("remessaRetorno") != QLatin1String("2"))
            recusar(0,
                    QStringLiteral("campo remessaRetorno (posição 143): valor \"%1\" não é o de um arquivo "
                                   "de retorno (2); não é um arquivo de retorno de cobrança CNAB 240")
                        .arg(header.text("remessaRetorno")));
        codigoBanco = header.text("banco");
        LayoutRemessa = TRUVeLayoutRemessa::c240;
    } else {
        if (!primeira.startsWith(QLatin1String("02RETORNO")))
            recusar(0, QStringLiteral("campo identificação (posições 1 a 9): valor \"%1\" não é o de um "
                                      "arquivo de retorno (02RETORNO); não é um arquivo de retorno de "
                                      "cobrança CNAB 400")
                           .arg(primeira.left(9)));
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
        if (codigoBanco == QLatin1String("637") && linhas.size() > 2) {
            // Bank 637 tells its wallets apart in the detail's positions 83 to 85: a sign or a letter there
            // would choose another bank's collection.
            talvex::bankslip::CnabRecordReader(talvex::bankslip::cnab400::detalheRetorno(), linhas.at(1), 2);
            carteira = talvex::bankslip::cnabDigitosLidos(linhas.at(1), 2, 83, 3, QStringLiteral("carteira"));
            if (carteira.isEmpty())
                throw talvex::bankslip::ECnabCampoInvalido(2, QStringLiteral("carteira (posições 83 a 85)"),
                                                           linhas.at(1).mid(82, 3),
                                                           QStringLiteral("não é um número"));
        }
        bool ok = false;
        const int numero = codigoBanco.toInt(&ok);
        m_banco->SetTipoCobranca(GetTipoCobranca(ok ? numero : 0, carteira));
    }

    // Between the header and the trailer only the records the bank writes: a garbled record type would
    // otherwise drop its title without a word.
    const QString tipos = !c240 ? m_banco->BancoClass()->TiposRegistroRetorno400() : QStringLiteral("135");
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        const QChar tipo = !c240 ? linha.at(0) : talvex::bankslip::cnab240::tipoRegistroDe(linha);
        if (!tipos.contains(tipo))
            recusar(
                i,
                QStringLiteral("campo tipo de registro (posição %1): valor \"%2\" não é um registro "
                               "que o banco escreve entre o header e o trailer (%3)")
                    .arg(!c240 ? 1 : 8)
                    .arg(tipo)
                    .arg(QStringList(tipos.split(QString(), Qt::SkipEmptyParts)).join(QStringLiteral(", "))));
    }

    // A detail's segment letter is one the bank's reader takes, in the order the bank writes them: a title's
    // T, then at most one U, then its further segments. A garbled letter would otherwise drop a title or its
    // payment, or give them to the title before it.
    if (c240)
        conferirSegmentosRetorno240(linhas, recusar);

    // A file whose last line is no trailer was cut short: its last detail would be lost without a word.
    const QString& ultima = linhas.last();
    const bool trailer = tamanho == 240
                             ? talvex::bankslip::cnab240::tipoRegistroDe(ultima) == QLatin1Char('9')
                             : ultima.startsWith(QLatin1Char('9'));
    if (linhas.size() < 2 || !trailer)
        recusar(
            linhas.size() - 1,
            QStringLiteral("campo tipo de registro (posição %1): valor \"%2\"; o arquivo está incompleto, "
                           "a última linha não é o trailer (tipo de registro \"9\")")
                .arg(tamanho == 240 ? 8 : 1)
                .arg(tamanho == 240 ? QString(talvex::bankslip::cnab240::tipoRegistroDe(ultima))
                                    : ultima.left(1)));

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
    m_lendoRetorno = true;
    // A title's occurrence code is one of the bank's for the layout, or the file is refused.
    talvex::bankslip::cnabDefinirOcorrenciasRetorno(
        &talvex::bankslip::ocorrenciasRetorno(m_banco->TipoCobranca(), c240), m_banco->Numero(),
        c240 ? 240 : 400);
    const TRUVeLayoutRemessa layoutLido = LayoutRemessa;
    try {
        banco->IniciarLeituraRetorno(layoutLido);
        if (layoutLido == TRUVeLayoutRemessa::c240)
            banco->LerRetorno240(linhas);
        else
            banco->LerRetorno400(linhas);
    } catch (...) {
        banco->EncerrarLeituraRetorno(layoutLido);
        talvex::bankslip::cnabDefinirOcorrenciasRetorno(nullptr);
        restaurar();
        throw;
    }
    banco->EncerrarLeituraRetorno(layoutLido);
    talvex::bankslip::cnabDefinirOcorrenciasRetorno(nullptr);
    m_lendoRetorno = false;
    restaurar();
}
