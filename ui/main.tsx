import { createRoot } from 'react-dom/client';

function App() {
  return <main><h1>Kermela</h1><p>Version 0.11.0</p></main>;
}

createRoot(document.getElementById('root')!).render(<App />);
