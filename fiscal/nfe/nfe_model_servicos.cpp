#include "fiscal/nfe/nfe_model_servicos.h"

#include "components/eruve_exception.h"
#include "components/ruve_ibge.h"
#include "components/ruve_validador.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimeZone>

using dfe_util::onlyDigits;
using dfe_util::padLeft;

namespace nfe_servicos {

FusoHorario& fusoGlobal() {
    static FusoHorario conf;
    return conf;
}

namespace {

QString formatarOffset(int segundos) {
    const QChar sinal = segundos < 0 ? QLatin1Char('-') : QLatin1Char('+');
    const int m = qAbs(segundos) / 60;
    return sinal + padLeft(QString::number(m / 60), 2) + QLatin1Char(':') +
           padLeft(QString::number(m % 60), 2);
}

// Brazil's summer time followed one calendar for every state that kept it; Sao Paulo's zone carries it.
bool horarioDeVerao(const QDateTime& momento) {
    static const QTimeZone sp("America/Sao_Paulo");
    if (!sp.isValid())
        return false;
    return sp.isDaylightTime(QDateTime(momento.date(), momento.time(), sp));
}

} // namespace

QString offsetUF(const QString& UF, const QDateTime& momento) {
    const FusoHorario& f = fusoGlobal();
    if (f.ModoDeteccao == ModoFusoHorario::tzManual)
        return f.TimeZoneStr.trimmed();
    if (f.ModoDeteccao == ModoFusoHorario::tzSistema)
        return formatarOffset(QDateTime(momento.date(), momento.time()).offsetFromUtc());
    const QString uf = UF.trimmed().isEmpty() ? QStringLiteral("DF") : UF.trimmed().toUpper();
    int horas = -3;
    if (uf == QLatin1String("AC"))
        horas = -5;
    else if (QStringList{"AM", "RR", "RO", "MT", "MS"}.contains(uf))
        horas = -4;
    static const QStringList comVerao{"MT", "MS", "GO", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "DF"};
    if (comVerao.contains(uf) && horarioDeVerao(momento))
        horas += 1;
    return formatarOffset(horas * 3600);
}

QString dataHoraComOffset(const QDateTime& momento, int cUF) {
    const QDateTime m = momento.isValid() ? momento : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    QString uf = RUVeDFeConversao::CodigoParaUF(cUF == 90 || cUF == 91 ? 53 : cUF);
    return m.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offsetUF(uf, m);
}

int digitoModulo11(const QString& digitos) {
    int soma = 0, peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += digitos.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool validarCodigoDFe(int codigo, int numero, int digitos) {
    if (codigo == numero)
        return false;
    const QString c = padLeft(QString::number(codigo), digitos);
    QStringList recusados;
    for (int d = 0; d <= 9; ++d)
        recusados << QString(digitos, QChar(u'0' + d));
    const QString seq = QStringLiteral("01234567890123456789");
    for (int i = 0; i < 10; ++i)
        recusados << seq.mid(i, digitos);
    return !recusados.contains(c);
}

int gerarCodigoDFe(int numero, int digitos) {
    int limite = 1;
    for (int i = 0; i < digitos; ++i)
        limite *= 10;
    int codigo = 0;
    do {
        codigo = int(QRandomGenerator::system()->bounded(limite - 1));
    } while (!validarCodigoDFe(codigo, numero, digitos));
    return codigo;
}

QString gerarChaveAcesso(int cUF, const QDate& dEmi, const QString& documento, int serie, int nNF, int tpEmis,
                         int cNF, int modelo) {
    if (cNF == 0 || cNF == -1)
        cNF = gerarCodigoDFe(nNF, 8);
    else if (cNF < -1)
        cNF = 0;
    const QString chave = padLeft(QString::number(cUF), 2) +
                          (dEmi.isValid() ? dEmi.toString(QStringLiteral("yyMM")) : QStringLiteral("9912")) +
                          padLeft(onlyDigits(documento), 14).right(14) + padLeft(QString::number(modelo), 2) +
                          padLeft(QString::number(serie), 3).right(3) +
                          padLeft(QString::number(nNF), 9).right(9) + QString::number(tpEmis).right(1) +
                          padLeft(QString::number(cNF), 8).right(8);
    return chave + QString::number(digitoModulo11(chave));
}

bool validarChave(const QString& chave) {
    const QString c = onlyDigits(chave);
    if (c.size() != 44 || digitoModulo11(c.left(43)) != c.at(43).digitValue())
        return false;
    if (!validarCodigoUF(c.left(2).toInt()) || c.mid(4, 2).toInt() < 1 || c.mid(4, 2).toInt() > 12)
        return false;
    const QString doc = c.mid(6, 14);
    if (validarCNPJ(doc))
        return true;
    return doc.startsWith(QLatin1String("000")) && validarCPF(doc.mid(3));
}

bool validarUF(const QString& UF) {
    static const QStringList ufs{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                 "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                 "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};
    return ufs.contains(UF);
}

bool validarCodigoUF(int cUF) {
    return cUF == 90 || cUF == 91 || !RUVeDFeConversao::CodigoParaUF(cUF).isEmpty();
}

bool validarMunicipio(int cMun) {
    // Codes issued before the check-digit rule held.
    static const QList<int> excecoes{2201919, 2201988, 2202251, 2611533, 3117836,
                                     3152131, 4305871, 5203939, 5203962};
    if (cMun == 9999999 || excecoes.contains(cMun))
        return true;
    const QString c = QString::number(cMun);
    if (c.size() != 7 || !validarCodigoUF(c.left(2).toInt()) || c.mid(2, 4) == QLatin1String("0000"))
        return false;
    int soma = 0;
    for (int i = 0; i < 6; ++i) {
        const int p = c.at(i).digitValue() * (i % 2 == 0 ? 1 : 2);
        soma += p / 10 + p % 10;
    }
    return (10 - soma % 10) % 10 == c.at(6).digitValue();
}

int validarCodigoPais(int cPais) {
    const QString c = padLeft(QString::number(cPais), 4);
    if (c.size() != 4)
        return -1;
    const int soma = c.at(0).digitValue() * 4 + c.at(1).digitValue() * 3 + c.at(2).digitValue() * 2;
    const int resto = soma % 11;
    const int dv = resto < 2 ? 0 : 11 - resto;
    return dv == c.at(3).digitValue() ? 0 : -1;
}

bool validarAAMM(const QString& AAMM) {
    if (AAMM.size() != 4 || !dfe_util::isAllDigits(AAMM))
        return false;
    const int mes = AAMM.mid(2).toInt();
    return mes >= 1 && mes <= 12;
}

bool validarModeloRefNF(int modelo, double versao) {
    return versao < 4.0 ? modelo == 1 : modelo == 1 || modelo == 2;
}

bool validarISUF(const QString& ISUF) {
    const QString d = onlyDigits(ISUF);
    return d.size() > 8 && digitoModulo11(d.left(8)) == d.at(8).digitValue();
}

bool validarIE(const QString& IE, const QString& UF) {
    return TRUVeValidador::ValidarIE(IE, UF).isEmpty();
}

bool validarCNPJ(const QString& CNPJ) {
    return dfe_util::validarCNPJ(CNPJ);
}

bool validarCPF(const QString& CPF) {
    return dfe_util::validarCPF(CPF);
}

namespace {

TRUVeIBGE& tabela(const QString& arquivo) {
    static TRUVeIBGE t;
    t.CacheArquivo = arquivo.isEmpty() ? QString() : QFileInfo(arquivo).absoluteFilePath();
    return t;
}

} // namespace

int codigoMunicipioPorNome(const QString& cidade, const QString& UF, const QString& arquivo) {
    try {
        TRUVeIBGE& t = tabela(arquivo);
        if (t.BuscarPorNome(cidade, UF, true) > 0)
            return t.Cidades().Items(0)->CodMunicipio;
    } catch (const std::exception&) {
    }
    return 0;
}

QString municipioUFPorCodigo(int cMun, QString& UF, const QString& arquivo, bool levantarErro) {
    UF.clear();
    if (!validarCodigoUF(cMun / 100000))
        return QString();
    try {
        TRUVeIBGE& t = tabela(arquivo);
        if (t.BuscarPorCodigo(cMun) > 0) {
            UF = t.Cidades().Items(0)->UF;
            return t.Cidades().Items(0)->Municipio;
        }
    } catch (const ERUVeException& e) {
        if (levantarErro)
            throw ERUVeException(e.Message());
    } catch (const std::exception& e) {
        if (levantarErro)
            throw ERUVeException(QString::fromUtf8(e.what()));
    }
    return QString();
}

} // namespace nfe_servicos
