#include "host/familia_consultas.h"

#include "components/ruve_cep.h"
#include "components/ruve_ibptax.h"
#include "host/leitor_componente.h"

namespace talvex::host {

FamiliaConsultas::FamiliaConsultas()
    : RUVeCEP1(std::make_unique<TRUVeCEP>()), RUVeIBPTax1(std::make_unique<TRUVeIBPTax>()) {
    RUVeCEP1->WebService = TRUVeCEPWebService::wsViaCep;
    RUVeCEP1->PesquisarIBGE = true;
    RUVeIBPTax1->TimeOut = 5000;
}

FamiliaConsultas::~FamiliaConsultas() = default;

void FamiliaConsultas::Preparar(LeitorComponente& r, const ContextoEmpresa&, Passos& passos) {
    const QString secao = QStringLiteral("SECAO");
    // A setting left out keeps the public service.
    const QString urlCep = r.texto(secao, QStringLiteral("URL_CEP"), TRUVeCEP().URL);
    const QString urlIbpt = r.texto(secao, QStringLiteral("URL_IBPT"), TRUVeIBPTax().URL);
    const QString caIbpt = r.texto(secao, QStringLiteral("CA_IBPT"));
    passos.push_back([this, urlCep, urlIbpt, caIbpt] {
        RUVeCEP1->URL = urlCep;
        RUVeIBPTax1->URL = urlIbpt;
        RUVeIBPTax1->ArquivoCA = caIbpt;
    });
}

FamiliaConsultas* ConsultasDaExecucao(const ContextoEmpresa& contexto) {
    if (!componentes)
        return nullptr;
    componentes->Configurar(QString::fromLatin1(FamiliaConsultas::kNome), contexto);
    return &componentes->Familia<FamiliaConsultas>();
}

std::function<TRUVeIBPTax&()> ServicoIBPTDaExecucao(TCustomIniFile& ini, const TDataSet& empresa) {
    return [&ini, &empresa]() -> TRUVeIBPTax& {
        return *ConfigurarDaExecucao<FamiliaConsultas>(ContextoDe(ini, empresa)).RUVeIBPTax1;
    };
}

} // namespace talvex::host
