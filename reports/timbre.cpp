#include "reports/timbre.h"

#include "platform/base/ini_file.h"
#include "platform/base/text_utils.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "reports/reports_exceptions.h"

#include <QFileInfo>
#include <QImageReader>

namespace talvex::reports {

namespace {

const QString Secao = QStringLiteral("SECAO");

QString digitos(const QString& s) {
    return talvex::text::onlyDigits(s);
}

ArquivoImagem chave(TCustomIniFile& ini, const QString& nome) {
    return {nome, ini.ReadString(Secao, nome, QString())};
}

} // namespace

EmpresaTimbre EmpresaTimbre::De(const TDataSet& empresa) {
    EmpresaTimbre e;
    if (!empresa.Active() || empresa.IsEmpty())
        return e;
    auto campo = [&](const char* nome) {
        const TField* f = empresa.FindField(QString::fromLatin1(nome));
        return f && !f->IsNull() ? f->AsString() : QString();
    };
    e.RAZAOSOC = campo("RAZAOSOC");
    e.CPF = campo("CPF");
    e.RG = campo("RG");
    e.IM = campo("IM");
    e.TIPO_LOGRADOURO = campo("TIPO_LOGRADOURO");
    e.LOGRADOURO = campo("LOGRADOURO");
    e.NUMERO = campo("NUMERO");
    e.BAIRRO = campo("BAIRRO");
    e.COMPLEMENTO = campo("COMPLEMENTO");
    e.CIDADE = campo("CIDADE");
    e.UF = campo("UF");
    e.CEP = campo("CEP");
    e.TEL = campo("TEL");
    e.TEL2 = campo("TEL2");
    e.TEL3 = campo("TEL3");
    e.EMAIL = campo("EMAIL");
    return e;
}

TextosTimbre MontarTimbre(const EmpresaTimbre& e, LinhaRegistro registro, LinhaContato contato) {
    TextosTimbre t;
    t.Nome = e.RAZAOSOC;
    t.Registro = registro == LinhaRegistro::ComIM
                     ? QStringLiteral("CNPJ: ") + e.CPF + QStringLiteral("  IE: ") + e.RG +
                           QStringLiteral("  IM: ") + e.IM
                     : QStringLiteral("CNPJ: ") + e.CPF + QStringLiteral("    IE: ") + e.RG;
    t.Endereco = e.TIPO_LOGRADOURO + u' ' + e.LOGRADOURO + QStringLiteral(", ") + e.NUMERO +
                 QStringLiteral(" - ") + e.CIDADE + u'/' + e.UF + QStringLiteral(" CEP: ") + e.CEP;
    t.Contato = contato == LinhaContato::TresFones
                    ? QStringLiteral("Fones: ") + e.TEL + QStringLiteral("  ") + e.TEL2 +
                          QStringLiteral("  ") + e.TEL3 + QStringLiteral("    E-mail: ") + e.EMAIL
                    : QStringLiteral("Fone: ") + e.TEL + QStringLiteral("  E-mail: ") + e.EMAIL;
    return t;
}

ArquivoImagem ProcurarLogo(TCustomIniFile& ini, GrupoLogo grupo, const QString& cpf) {
    switch (grupo) {
    case GrupoLogo::CnpjComoGravado: {
        const ArquivoImagem proprio = chave(ini, QStringLiteral("LOGOREL_") + cpf);
        return proprio.Vazio() ? chave(ini, QStringLiteral("LOGOREL")) : proprio;
    }
    case GrupoLogo::SoDigitos: {
        ArquivoImagem a = chave(ini, QStringLiteral("LOGOREL_") + digitos(cpf));
        return a.Vazio() ? ArquivoImagem{} : a;
    }
    case GrupoLogo::SoGeral: {
        ArquivoImagem a = chave(ini, QStringLiteral("LOGOREL"));
        return a.Vazio() ? ArquivoImagem{} : a;
    }
    }
    return {};
}

ArquivoImagem ProcurarMarcaDagua(TCustomIniFile& ini, const QString& cpf) {
    ArquivoImagem a = chave(ini, QStringLiteral("MARCADAGUA_") + digitos(cpf));
    return a.Vazio() ? ArquivoImagem{} : a;
}

QImage CarregarImagem(const ArquivoImagem& arquivo) {
    if (arquivo.Vazio())
        return QImage();
    QImageReader leitor(arquivo.Arquivo);
    const QImage imagem = leitor.read();
    if (imagem.isNull()) {
        const QString motivo = !QFileInfo::exists(arquivo.Arquivo) ? QStringLiteral("o arquivo não existe")
                                                                   : leitor.errorString();
        throw ERelatorio(
            QStringLiteral("Não foi possível carregar a imagem \"%1\" indicada pela chave %2 da seção "
                           "SECAO do arquivo de configuração: %3.")
                .arg(arquivo.Arquivo, arquivo.Chave, motivo));
    }
    return imagem;
}

} // namespace talvex::reports
