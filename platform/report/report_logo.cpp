/*
 * Finds the picture file that an ini key names for a printout and loads it. ProcurarLogo and
 * ProcurarMarcaDagua build the key and return it with its file, or an empty ArquivoImagem;
 * LerImagemIndicada takes that result as it is, so callers need no check in between. The key
 * travels with the path so that a failed load can name both.
 */
#include "platform/report/report_logo.h"

#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"

#include <QFileInfo>
#include <QImageReader>

namespace talvex::report {

namespace {

const QString Secao = QStringLiteral("SECAO");

// A missing key reads as an empty string, so it counts as Vazio just like a key without a value.
ArquivoImagem chave(TCustomIniFile& ini, const QString& nome) {
    return {nome, ini.ReadString(Secao, nome, QString())};
}

// Clears Chave as well when no file was given, because chave fills it in either case.
ArquivoImagem seHouver(const ArquivoImagem& a) {
    return a.Vazio() ? ArquivoImagem{} : a;
}

} // namespace

// With "123.456.789-00", CnpjComoGravado asks for LOGOREL_123.456.789-00 first, while SoDigitos
// asks for LOGOREL_12345678900 alone.
ArquivoImagem ProcurarLogo(TCustomIniFile& ini, GrupoLogo grupo, const QString& cpf) {
    switch (grupo) {
    case GrupoLogo::CnpjComoGravado: {
        const ArquivoImagem proprio = chave(ini, QStringLiteral("LOGOREL_") + cpf);
        return proprio.Vazio() ? seHouver(chave(ini, QStringLiteral("LOGOREL"))) : proprio;
    }
    case GrupoLogo::SoDigitos:
        return seHouver(chave(ini, QStringLiteral("LOGOREL_") + talvex::text::onlyDigits(cpf)));
    case GrupoLogo::SoGeral:
        return seHouver(chave(ini, QStringLiteral("LOGOREL")));
    }
    return {};
}

ArquivoImagem ProcurarMarcaDagua(TCustomIniFile& ini, const QString& cpf) {
    return seHouver(chave(ini, QStringLiteral("MARCADAGUA_") + talvex::text::onlyDigits(cpf)));
}

QImage LerImagemIndicada(const ArquivoImagem& arquivo) {
    if (arquivo.Vazio())
        return QImage();
    // A reader object is used because its errorString can explain a file that exists but does not
    // decode.
    QImageReader leitor(arquivo.Arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        const QString motivo = !QFileInfo::exists(arquivo.Arquivo) ? QStringLiteral("o arquivo não existe")
                                                                   : leitor.errorString();
        throw ERUVeException(
            QStringLiteral("Não foi possível carregar a imagem \"%1\" indicada pela chave %2 da seção "
                           "SECAO do arquivo de configuração: %3. Corrija o caminho da imagem nessa chave "
                           "ou apague a chave para imprimir sem a imagem.")
                .arg(arquivo.Arquivo, arquivo.Chave, motivo));
    }
    return imagem;
}

} // namespace talvex::report
