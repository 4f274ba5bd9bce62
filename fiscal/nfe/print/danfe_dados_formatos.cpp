#include "fiscal/nfe/print/danfe_dados_formatos.h"

#include "components/ruve_validador.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/print_base.h"
#include "fiscal/nfe/print/danfe_nfe.h"
#include "platform/report/report_data.h"

namespace talvex::nfe::danfe {

using talvex::dfe::onlyDigits;
using talvex::dfe::onlyLettersAndDigits;
using talvex::dfe::padLeft;

QString FormatarSomenteCNPJ(const QString& ADocumento) {
    return FormatarCNPJouCPF(padLeft(onlyLettersAndDigits(ADocumento), 14));
}

QString FormatarCEP(int ACEP) {
    QString d = onlyDigits(QString::number(ACEP));
    if (d.size() < 5)
        d = padLeft(d, 5);
    if (d.size() == 5)
        d += QStringLiteral("000");
    else
        d = padLeft(d, 8);
    return TRUVeValidador::FormatarCEP(d);
}

namespace {

QString semZerosAEsquerda(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i] == u'0')
        ++i;
    return s.mid(i);
}

// Each '*' takes one digit, from the right; a mask longer than the number shows zeros in front.
QString aplicarMascara(const QString& digitos, const QString& mascara) {
    QString r = mascara;
    qsizetype d = digitos.size() - 1;
    for (qsizetype i = r.size() - 1; i >= 0; --i) {
        if (r[i] != u'*')
            continue;
        r[i] = d >= 0 ? digitos[d] : QChar(u'0');
        --d;
    }
    return r;
}

} // namespace

QString FormatarFone(const QString& AFone) {
    const QString original = onlyDigits(AFone);
    QString d = semZerosAEsquerda(original);
    if (d.isEmpty())
        return QString();
    if (d.size() > 12)
        d = d.left(2) + semZerosAEsquerda(d.mid(2));
    switch (d.size()) {
    case 9:
        return aplicarMascara(d, QStringLiteral("*****-****"));
    case 10:
        // 0800 and the like: dialled with the zero, grouped 4-3-4.
        if (original.startsWith(u'0') && d.mid(1, 2) == u"00")
            return aplicarMascara(d, QStringLiteral("****-***-****"));
        return aplicarMascara(d, QStringLiteral("(**)****-****"));
    case 11:
        return aplicarMascara(d, QStringLiteral("(**)*****-****"));
    case 12:
        return aplicarMascara(d, QStringLiteral("+**(**)****-****"));
    default:
        if (d.size() > 12)
            return aplicarMascara(d, QStringLiteral("+**(**)*****-****"));
        return aplicarMascara(d, QStringLiteral("****-****"));
    }
}

namespace {

// The plain capital of an accented Latin-1 letter; a null character when it is none.
QChar letraSemAcento(char16_t c) {
    if ((c >= 192 && c <= 197) || (c >= 224 && c <= 229))
        return u'A';
    if (c == 199 || c == 231)
        return u'C';
    if ((c >= 200 && c <= 203) || (c >= 232 && c <= 235))
        return u'E';
    if ((c >= 204 && c <= 207) || (c >= 236 && c <= 239))
        return u'I';
    if (c == 209 || c == 241)
        return u'N';
    if ((c >= 210 && c <= 214) || (c >= 242 && c <= 246))
        return u'O';
    if ((c >= 217 && c <= 220) || (c >= 249 && c <= 252))
        return u'U';
    if (c == 221 || c == 253 || c == 255)
        return u'Y';
    return QChar();
}

} // namespace

QString FormatarNomeCidade(const QString& ANome) {
    QString r;
    r.reserve(ANome.size());
    for (const QChar ch : ANome) {
        const char16_t c = ch.unicode();
        if (c < 128) {
            const bool letra = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            if (letra || (c >= u'0' && c <= u'9') || c == u' ' || c == u'\'' || c == u'-')
                r += ch.toUpper();
            continue;
        }
        const QChar plana = letraSemAcento(c);
        r += plana.isNull() ? QChar(u' ') : plana;
    }
    return r;
}

QString FormatarData(const QDate& AData) {
    return AData.isValid() ? AData.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormatarData(const QDateTime& AData) {
    return AData.isValid() ? FormatarData(AData.date()) : QString();
}

QString FormatarDataHora(const QDateTime& AData) {
    return AData.isValid() ? AData.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

QString FormatarHora(const QTime& AHora) {
    return AHora.isValid() ? AHora.toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString FormatarDuasCasas(double AValor) {
    return DFeFormatarMascara(AValor, QStringLiteral(",0.00"));
}

QString DescricaoAmbiente(bool AHomologacao) {
    return AHomologacao ? QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL") : QStringLiteral("PRODUÇÃO");
}

void DefinirCampos(talvex::report::MemoryTable& ATabela, std::initializer_list<CampoDanfe> ACampos) {
    ATabela.ClearFields();
    for (const CampoDanfe& c : ACampos) {
        const QString nome = QString::fromLatin1(c.nome);
        if (c.tipo == Texto)
            ATabela.AddStringField(nome, c.tamanho);
        else
            ATabela.AddField(nome, c.tipo);
    }
}

} // namespace talvex::nfe::danfe
